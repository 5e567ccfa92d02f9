/*
 * Judges codes by their length and markers, not by whether they are digits, and looks at the
 * report or the row's heading only when an item has a bare six-character division code.
 */
#include "checks/bills/bill_codes.h"

#include "checks/bills/row_kinds.h"
#include "frame/bill_rules.h"
#include "host/names.h"
#include "host/regional_rules.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr std::size_t kBillCodeLength = 12;
constexpr std::size_t kShortHeadingCodeLength = 4;
constexpr TextView kFeeMarker = L"(费)";

// Some reports list items under a bare division code.
bool AllowsDivisionCode(const IWorkItem& row, const CheckedReport& report, bool strayFeeMarker) {
  if (Contains(report.name, table_name::kBill) && IsOutsideStationItem(row)) return true;
  if (Contains(report.name, table_name::kDismantling)) return true;
  return !strayFeeMarker && AllowsShortMeasureCodes(report.editionText) &&
         Contains(report.name, table_name::kUnitPriceMeasures);
}

}  // namespace

bool HasBillCode(const IWorkItem& row, const CheckedReport& report) {
  const CString code = CCommToolkit::DBCtoSBC(row.GetCode());
  if (RemoveCodeMarkers(code).size() == kBillCodeLength || code.starts_with(L"(补)")) return true;

  // Only a bidder may open a code with a fee marker.
  if (!report.tender && HalfWidthBrackets(row.GetCode()).starts_with(L"(费、补)")) return true;
  const bool biddersFee = !report.tender && code.starts_with(kFeeMarker);
  const std::size_t length = RemoveAll(code, kFeeMarker).size();
  if (biddersFee && length == kBillCodeLength) return true;

  // A fee marker that is not a bidder's opening one is stray, such as "(费)010101" in a tender.
  // Without the marker its 9 characters come to 6, and only the exceptions by table name can still
  // let it pass.
  const bool strayFeeMarker = !biddersFee && length != code.size();
  return length == kDivisionCodeLength && AllowsDivisionCode(row, report, strayFeeMarker);
}

bool IsHeadingCode(TextView code, Style style) {
  return code.size() == kDivisionCodeLength ||
         (code.size() == kShortHeadingCodeLength && AllowsShortHeadingCodes(style));
}

TextView DivisionCodeOf(TextView key) {
  // In "(补)010101001001" the bracket is at 2, so the six characters from 3 are taken: "010101". A
  // shorter key gives what it has.
  const std::size_t markerEnd = key.find_first_of(L")）");
  return key.substr(markerEnd == TextView::npos ? 0 : markerEnd + 1, kDivisionCodeLength);
}

}  // namespace zentrix
