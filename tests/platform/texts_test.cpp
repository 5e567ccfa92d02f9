/*
 * Checks how texts are converted, counted and matched, and how rows of a bill or material table
 * are classified by them. The encoding and vocabulary tests largely go both ways, so that a text
 * must survive the trip to bytes or numbers and back. The conversion and word tests call the
 * toolkit on literals, while the last two fill a table in a TestHost and look at its rows.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/foundation.h"
#include "host/regional_rules.h"
#include "host/toolkit.h"
#include "platform/encoding.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

TEST(Encoding, BytesAreUtf8WhenValidAndOtherwiseGbk) {
  EXPECT_EQ(standin::ToUtf8(L"a²名𠮷"), "a²名𠮷");
  EXPECT_EQ(standin::FromUtf8OrGbk("a²名𠮷"), L"a²名𠮷");
  // The expected literal is in two pieces because a hex escape takes in every hex digit after it,
  // so a 1 written right behind the last escape would become part of it.
  EXPECT_EQ(standin::ToGbk(L"名称1"),
            "\xC3\xFB\xB3\xC6"
            "1");
  // C3 calls for a continuation byte and FB is none, so these bytes are not UTF-8 and are read as
  // GBK.
  EXPECT_EQ(standin::FromUtf8OrGbk("\xC3\xFB\xB3\xC6"), L"名称");
  // A bad byte costs one replacement character and reading resumes at the next byte: FF is
  // replaced, C3 FB gives 名, and B3 is replaced for want of a second byte.
  EXPECT_EQ(standin::FromGbk("\xFF\xC3\xFB\xB3"), L"\uFFFD名\uFFFD");
  for (const char* bytes : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE5\x90", "\x80"}) {
    EXPECT_FALSE(standin::IsUtf8(bytes));
  }
}

TEST(Vocabulary, EveryNumberHasItsOwnTextAndComesBackFromIt) {
  // Both enumerations fill the same set, so a text they share fails just like a repeat within one
  // of them.
  std::set<CString> keys;
  for (int number = 0; number < 130; ++number) {
    EXPECT_TRUE(keys.insert(ePrjInfoEnumToText(ePrjInfoEnum{number})).second) << number;
    EXPECT_TRUE(keys.insert(eProgramEnumToText(eProgramEnum{number})).second) << number;
    EXPECT_EQ(TextToeProviceSoft(eProviceSoftToText(Edition{number})), Edition{number});
    const CString style = bpBillPrjStyleEnumToText(Style{number});
    EXPECT_EQ(TextTobpBillPrjStyleEnum(style), Style{number});
    EXPECT_EQ(Contains(style, L"技改"), IsRenovation(Style{number})) << style;
  }
  // Edition 99 lies within the loop above, where its text must lead back to 99, so L"Norvel99版"
  // cannot be that text and falls back to 0 like the others.
  for (const auto* unknown : {L"", L"Norvel", L"Norvel5", L"Norvel99版"}) {
    EXPECT_EQ(TextToeProviceSoft(unknown), Edition{0}) << unknown;
  }
}

TEST(Toolkit, ConvertsBillTexts) {
  // The first two conversions complement each other: DBCtoSBC narrows letters, digits and brackets
  // but keeps the full stop, while CharacterC2S narrows brackets, quotes, colon and full stop but
  // keeps the wide letter. Neither touches 、.
  const struct {
    CString (*convert)(TextView);
    TextView text;
    TextView result;
  } kCases[] = {
      {CCommToolkit::DBCtoSBC, L"ＤＮ１００　（甲）、乙。", L"DN100 (甲)、乙。"},
      {CCommToolkit::CharacterC2S, L"【Ａ】（“甲”）、乙：丙。", L"[Ａ](\"甲\")、乙:丙."},
      {CCommToolkit::FilterSpecialChar, L" 钢\t管\r\n　Φ20-", L"钢管Φ20-"},
      {CCommToolkit::ConvertUnit, L"M³", L"m3"},
      {CCommToolkit::ConvertUnit, L"T", L"t"},
      {CCommToolkit::ConvertUnit, L"kVA", L"kVA"},
      {CCommToolkit::ConvertWordByUnit, L"10千伏电缆2千米3平方米5米M3", L"10kV电缆2km3m25mM3"},
      {CCommToolkit::ChineseToStr, L"(三)十.十二.二十.二十三.1", L"(3)10.12.20.23.1"},
      {CCommToolkit::GetBillXmHfCode, L"010101001001", L"010101"},
  };
  for (const auto& [convert, text, result] : kCases) EXPECT_EQ(convert(text), CString(result));
  EXPECT_EQ(CCommToolkit::HandlePriceZoneKey(L"code", L"010101001007"), L"010101001");
  EXPECT_EQ(CCommToolkit::HandlePriceZoneKey(L"name", L"010101001007"), L"010101001007");
}

TEST(Toolkit, EmptyWordsCountButMatchNothing) {
  EXPECT_EQ(CStringToolkit::CountWord(L"电缆||导线", L'|'), 3);
  EXPECT_EQ(CStringToolkit::CountWord(L"", L'|'), 0);
  // Words are numbered from 1 and the empty one keeps its number, so 导线 is word 3, and asking past
  // the end gives an empty text.
  EXPECT_EQ(CStringToolkit::ReadWord(L"电缆||导线", 3, L'|'), L"导线");
  EXPECT_EQ(CStringToolkit::ReadWord(L"电缆||导线", 4, L'|'), L"");
  const CTextArray words = {L"", L"导线"};
  // 导线 is found inside 钢芯铝导线. The empty word is part of any text, so it has to be passed over or
  // the next check would match 水泥.
  EXPECT_TRUE(CCommToolkit::isHaveSubStr(words, CTextArray{L"水泥", L"钢芯铝导线"}));
  EXPECT_FALSE(CCommToolkit::isHaveSubStr(words, CTextArray{L"水泥"}));
}

TEST(Toolkit, BillItemsWithoutUnitQuantityAndFullCodeBecomeHeadings) {
  TestHost host;
  auto& bill = host.AddTable(unit_key::kTender, table_name::kBill,
                             {{.code = L"01010100100"},
                              {.code = L"010101001001"},
                              {.code = L"补1", .unit = L"m3"},
                              {.code = L"补2", .amount = L"4"},
                              {.name = L"说明", .type = ItemType::Remark}});
  // One sign is enough to stay a bill item: a unit, an amount or a code of twelve digits. The
  // first row has eleven digits and nothing else, so it becomes a heading, and the remark keeps
  // its type.
  CCommToolkit::SetBillFlag(bill, host.project);

  using enum ItemType;
  std::vector<ItemType> types;
  for (int i = 0; i < bill.GetCount(); ++i) types.push_back(bill.GetAt(i)->GetItemType());
  // The extra parentheses keep the preprocessor from splitting the braced list into several macro
  // arguments at its commas.
  EXPECT_EQ(types, (std::vector{Heading, Bill, Bill, Bill, Remark}));
}

TEST(Toolkit, AMaterialIsToldApartByItsHeading) {
  TestHost host;
  const Row cable{.unit = L"m", .material = L"电缆"};
  auto& table = host.AddTable(unit_key::kTender, table_name::kOwnerPurchases,
                              {cable,
                               {.material = L"建筑", .type = ItemType::Heading},
                               cable,
                               Heading(L"", L"安装"),
                               cable},
                              kMaterialTable);
  // The three cable rows hold the same values, so only their place tells them apart: the nearest
  // heading above counts, and there is none above the first.
  EXPECT_EQ(CCommToolkit::GetMatItemIndex(table, *table.GetAt(0)), L"");
  EXPECT_EQ(CCommToolkit::GetMatItemIndex(table, *table.GetAt(2)), L"建筑");
  EXPECT_EQ(CCommToolkit::GetMatItemIndex(table, *table.GetAt(4)), L"安装");
}

}  // namespace
}  // namespace zentrix::test
