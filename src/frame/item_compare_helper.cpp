/*
 * Compares texts by normalising both sides and testing the results for equality, and numbers by
 * their decimal distance against a tolerance. A unit goes through the text rules first and the
 * unit table second. The only state is the quantity precision, which the shared instance reads
 * once.
 */
#include "frame/item_compare_helper.h"

#include "frame/numbers.h"
#include "host/files.h"
#include "host/spelling.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

// The order matters: 千米 contains 米, so with 米 first it would turn into 千m instead of km.
constexpr TextReplacement kUnits[] = {
    {L"m³", L"m3"},   {L"m²", L"m2"},   {L"吨", L"t"}, {L"Km", L"km"},
    {L"千米", L"km"}, {L"千伏", L"kv"}, {L"米", L"m"},
};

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

// 0.01 applies when the file has no such entry. The file name is appended without a separator, so
// the module path has to end in one.
CItemCompareHelper::CItemCompareHelper()
    : quantityPrecision_(ToNumber(
          win32::GetPrivateProfileStringW(L"UserSet", L"QuanAmountPrecis", L"0.01",
                                          CLibToolkit::GetAppModulePath() + L"config.ini"))) {}

const CItemCompareHelper& CItemCompareHelper::GetInstance() {
  // Made at the first call, so a later change to config.ini has no effect on it.
  static const CItemCompareHelper instance;
  return instance;
}

void CItemCompareHelper::NormalizeText(CString& text) { FoldSpelling(text); }

void CItemCompareHelper::NormalizeUnit(CString& unit) { ReplaceInTurn(kUnits, unit); }

bool CItemCompareHelper::IsSameName(TextView a, TextView b) {
  return a == b || NormalisedText(a) == NormalisedText(b);
}

bool CItemCompareHelper::IsSameUnit(TextView a, TextView b) {
  return a == b || NormalisedUnit(a) == NormalisedUnit(b);
}

bool CItemCompareHelper::IsNumTextEqual(TextView a, TextView b, double tolerance) {
  // With a tolerance of 0.01, 1.25 agrees with 1.26 but not with 1.27.
  return IsAtMost(DecimalDistance(ToNumber(a), ToNumber(b)), tolerance);
}

bool CItemCompareHelper::IsWithinPrecision(TextView a, TextView b) const {
  return IsNumTextEqual(a, b, quantityPrecision_);
}

}  // namespace zentrix
