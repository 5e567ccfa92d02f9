// Rules of the trade that a check and the view of its result must apply alike.
#pragma once

#include "host/project.h"
#include "host/services.h"
#include "host/text.h"

namespace zentrix {

// A code without the markers "(费)", "(补)" and "(费、补)".
CString RemoveCodeMarkers(TextView code);

// Whether a row's name is that of a transport or terrain fee of a renovation bill.
bool IsRenovationFeeName(TextView name);

// Whether a table or a grid of this name shows a renovation bill.
bool IsRenovationBill(TextView name);

// Whether a compare key checks a fee's rate against configured rules.
constexpr bool IsFeeRateKey(TextView key) {
  return IsOneOf(key, {check_key::kMeasureRate, check_key::kStatutoryRate});
}

// The name under which a fee's rate is configured.
TextView CanonicalFeeName(TextView name);

// Spells a material's or a price range's key in one way: as the comparison spells a name, with
// its units of measure spelt in one way.
CString NormaliseMaterialKey(TextView key);

// The bill whose items an analysis or composition table breaks down; null for other tables.
IQuantityMgr* GetCompanionBillTable(IProject& project, const IQuantityMgr& table);

// Whether that bill, which may be null, prices the row's item at nothing, so that the row is not
// missed.
bool IsZeroPricedInBill(const IQuantityMgr* bill, const IWorkItem& row);

// The names of a library material, which its text joins by "or".
CTextArray SplitMaterialAlternatives(TextView names);

// Tells, for the rows of a table in their order, which are the bidder's own additions: those for
// which the unbroken run of headings nearest above says so.
class BidderAdditions {
 public:
  bool IncludeNext(const IWorkItem& row);

 private:
  bool inside_ = false;
  bool afterHeading_ = false;
};

// Which rows add up to a table's total row.
class TotalRule {
 public:
  TotalRule(IProject& project, const IQuantityMgr& table);

  bool IsPurchaseTable() const { return purchase_; }
  bool Counts(const IWorkItem& row) const;

 private:
  bool purchase_;
  bool mainMaterialFees_;
};

}  // namespace zentrix
