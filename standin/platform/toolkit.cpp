#include "host/toolkit.h"

#include <algorithm>
#include <bitset>

#include "host/foundation.h"
#include "host/quantities.h"

namespace {

constexpr std::size_t kBillCodeLength = 12;
constexpr std::size_t kRunningNumberStart = 9;
constexpr std::size_t kDivisionCodeLength = 6;

constexpr wchar_t ToHalfWidth(wchar_t c) {
  if (c >= L'！' && c <= L'～') return static_cast<wchar_t>(c - L'！' + L'!');
  return c == L'\u3000' ? L' ' : c;
}

constexpr wchar_t ToAsciiPunctuation(wchar_t c) {
  constexpr TextView kChinese = L"（）〔〕【】［］｛｝《》〈〉“”‘’，。；：！？—～";
  constexpr TextView kAscii = L"()()[][]{}<><>\"\"'',.;:!?-~";
  static_assert(kChinese.size() == kAscii.size());
  const bool mayBePunctuation = (c >= L'—' && c <= L'〕') || c >= L'！';
  const std::size_t at = mayBePunctuation ? kChinese.find(c) : TextView::npos;
  return at == TextView::npos ? c : kAscii[at];
}

struct Spelling {
  TextView other;
  TextView usual;
};

constexpr Spelling kUnitSpellings[] = {
    {L"立方米", L"m3"}, {L"m³", L"m3"},   {L"㎥", L"m3"},   {L"平方米", L"m2"}, {L"m²", L"m2"},
    {L"㎡", L"m2"},     {L"千米", L"km"}, {L"公里", L"km"}, {L"KM", L"km"},     {L"Km", L"km"},
    {L"厘米", L"cm"},   {L"毫米", L"mm"}, {L"米", L"m"},    {L"吨", L"t"},      {L"千克", L"kg"},
    {L"公斤", L"kg"},   {L"KG", L"kg"},   {L"Kg", L"kg"},   {L"千伏", L"kV"},   {L"KV", L"kV"},
    {L"Kv", L"kV"},     {L"kv", L"kV"},
};

// Nearly every character is ruled out by its low byte, without a search of the table.
const Spelling* FindLeadingSpelling(TextView text) {
  static const auto firstBytes = [] {
    std::bitset<256> bytes;
    for (const Spelling& spelling : kUnitSpellings) bytes.set(spelling.other.front() & 0xFF);
    return bytes;
  }();
  if (!firstBytes[text.front() & 0xFF]) return nullptr;
  for (const Spelling& spelling : kUnitSpellings) {
    if (text.front() == spelling.other.front() && text.starts_with(spelling.other))
      return &spelling;
  }
  return nullptr;
}

constexpr TextView kNumerals = L"零一二三四五六七八九十";

// "十二" is 12 and "二十" is 20; without a "十", each numeral stands for one digit.
void AppendDigits(TextView numerals, CString& text) {
  for (std::size_t i = 0; i < numerals.size(); ++i) {
    if (numerals[i] != L'十') {
      text.push_back(static_cast<wchar_t>(L'0' + kNumerals.find(numerals[i])));
      continue;
    }
    if (i == 0) text.push_back(L'1');
    if (i + 1 == numerals.size()) text.push_back(L'0');
  }
}

void SettleHeading(IWorkItem& item) {
  if (item.GetItemType() == ItemType::Bill && item.GetUnit().empty() && item.GetAmount().empty() &&
      item.GetCode().size() < kBillCodeLength) {
    item.SetItemType(ItemType::Heading);
  }
}

}  // namespace

CString CCommToolkit::DBCtoSBC(TextView text) {
  return MapCharacters(text, [](wchar_t c) { return ToHalfWidth(c); });
}

CString CCommToolkit::CharacterSBC2DBC(TextView text) { return DBCtoSBC(text); }

CString CCommToolkit::CharacterC2S(TextView text) {
  return MapCharacters(text, [](wchar_t c) { return ToAsciiPunctuation(c); });
}

CString CCommToolkit::FilterSpecialChar(TextView text) {
  CString result(text);
  std::erase_if(result, [](wchar_t c) { return IsWhiteSpace(c); });
  return result;
}

CString CCommToolkit::ConvertUnit(TextView unit) {
  // Letter case is folded only here: within a text, "M3" is a thread size.
  const CString folded = ConvertWordByUnit(ToLower(unit));
  const bool known =
      std::ranges::find(kUnitSpellings, folded, &Spelling::usual) != std::end(kUnitSpellings);
  return known ? folded : ConvertWordByUnit(unit);
}

CString CCommToolkit::ConvertWordByUnit(TextView text) {
  CString result;
  result.reserve(text.size());
  while (!text.empty()) {
    if (const Spelling* spelling = FindLeadingSpelling(text)) {
      result.append(spelling->usual);
      text.remove_prefix(spelling->other.size());
    } else {
      result.push_back(text.front());
      text.remove_prefix(1);
    }
  }
  return result;
}

CString CCommToolkit::ChineseToStr(TextView text) {
  CString result;
  while (!text.empty()) {
    const TextView others = text.substr(0, text.find_first_of(kNumerals));
    text.remove_prefix(others.size());
    const TextView numerals = text.substr(0, text.find_first_not_of(kNumerals));
    text.remove_prefix(numerals.size());
    AppendDigits(numerals, result.append(others));
  }
  return result;
}

bool CCommToolkit::FilterNumber(TextView text) {
  return !text.empty() && std::ranges::all_of(text, IsDigit);
}

bool CCommToolkit::isHaveSubStr(std::span<const CString> words,
                                std::span<const CString> candidates) {
  return std::ranges::any_of(words, [candidates](const CString& word) {
    return !word.empty() && std::ranges::any_of(candidates, [&word](const CString& candidate) {
      return Contains(candidate, word);
    });
  });
}

CString CCommToolkit::HandlePriceZoneKey(TextView field, TextView text) {
  const bool isBillCode = field == field::kCode && text.size() >= kBillCodeLength;
  return CString(isBillCode ? text.substr(0, kRunningNumberStart) : text);
}

CString CCommToolkit::GetBillXmHfCode(TextView key) {
  return CString(key.substr(0, kDivisionCodeLength));
}

CString CCommToolkit::GetMatItemIndex(const IQuantityMgr& table, const IWorkItem& item) {
  const IItem* heading = table.GetAt(table.IndexOf(item));
  if (!heading) return {};
  return heading->GetMaterialCode().empty() ? heading->GetName() : heading->GetMaterialCode();
}

void CCommToolkit::SetBillFlag(IQuantityMgr& table, IProject& /*project*/) {
  for (int i = 0, count = table.GetCount(); i < count; ++i) SettleHeading(*table.GetAt(i));
}

void CCommToolkit::SetBillItem(IWorkItem& item, IProject& /*project*/) { SettleHeading(item); }

void CCommToolkit::SetMatiralBillItem(IWorkItem& item) {
  if (item.GetDataKind() == TableKind::Material && !item.GetMaterialCode().empty() &&
      !item.GetUnit().empty()) {
    item.SetItemType(ItemType::Bill);
  }
}

CCommToolkit::ConfigColumnMap CCommToolkit::GetConfigColumnMap(
    const lumivane::report::CReportConfigFile& description) {
  ConfigColumnMap columns;
  for (const auto& column : description.GetColumns()) {
    columns.emplace(HalfWidthBrackets(column.name), column);
  }
  return columns;
}
