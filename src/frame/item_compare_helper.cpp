#include "frame/item_compare_helper.h"

#include <span>

#include "frame/numbers.h"
#include "host/files.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

struct Replacement {
  TextView from;
  TextView to;
};

// Applied in order: "[ ]" loses its blank before the brackets are looked at.
constexpr Replacement kPunctuation[] = {
    {L"“", L"\""}, {L"”", L"\""}, {L"‘", L"'"},  {L"’", L"'"}, {L"，", L","}, {L"；", L";"},
    {L"！", L"!"}, {L"？", L"?"}, {L"\n", L""},  {L"\r", L""}, {L" ", L""},   {L"\t", L""},
    {L"×", L"*"},  {L"、", L","}, {L"。", L","}, {L".", L","}, {L"：", L":"}, {L"[]", L"()"},
};

constexpr Replacement kUnits[] = {
    {L"m³", L"m3"},   {L"m²", L"m2"},   {L"吨", L"t"}, {L"Km", L"km"},
    {L"千米", L"km"}, {L"千伏", L"kv"}, {L"米", L"m"},
};

void Apply(std::span<const Replacement> replacements, CString& text) {
  for (const auto& [from, to] : replacements) {
    if (Contains(text, from)) text = ReplaceAll(text, from, to);
  }
}

CString NormalisedText(TextView text) {
  CString result(text);
  CItemCompareHelper::NormalizeText(result);
  return result;
}

CString NormalisedUnit(TextView unit) {
  CString result = NormalisedText(unit);
  CItemCompareHelper::NormalizeUnit(result);
  return result;
}

}  // namespace

CItemCompareHelper::CItemCompareHelper()
    : quantityPrecision_(ToNumber(
          win32::GetPrivateProfileStringW(L"UserSet", L"QuanAmountPrecis", L"0.01",
                                          CLibToolkit::GetAppModulePath() + L"config.ini"))) {}

const CItemCompareHelper& CItemCompareHelper::GetInstance() {
  static const CItemCompareHelper instance;
  return instance;
}

void CItemCompareHelper::NormalizeText(CString& text) {
  // Width comes first, so that full-width letters lose their case too.
  text = ToLower(CCommToolkit::CharacterSBC2DBC(text));
  Apply(kPunctuation, text);
}

void CItemCompareHelper::NormalizeUnit(CString& unit) { Apply(kUnits, unit); }

bool CItemCompareHelper::IsSameName(TextView a, TextView b) {
  return a == b || NormalisedText(a) == NormalisedText(b);
}

bool CItemCompareHelper::IsSameUnit(TextView a, TextView b) {
  return a == b || NormalisedUnit(a) == NormalisedUnit(b);
}

bool CItemCompareHelper::IsNumTextEqual(TextView a, TextView b, double tolerance) {
  return IsAtMost(DecimalDistance(ToNumber(a), ToNumber(b)), tolerance);
}

bool CItemCompareHelper::IsWithinPrecision(TextView a, TextView b) const {
  return IsNumTextEqual(a, b, quantityPrecision_);
}

}  // namespace zentrix
