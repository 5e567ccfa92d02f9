/*
 * Compares a checked fee table with its reference by running the compare items configured for the
 * reference. One TableComparison serves the whole pair, so its helpers add to the same counts and
 * share a verdict. An item without rules gets the standard checks, while each rule of the others
 * takes one of three paths. Growth of the counts across a rule is what marks the comparison as
 * failed here.
 */
#include "checks/fees/table_comparison.h"

#include "checks/fees/fee_rule_expr.h"
#include "checks/fees/fee_rules.h"
#include "checks/fees/other_fee_items.h"
#include "checks/fees/rule_comparison.h"
#include "checks/fees/standard_checks.h"

namespace zentrix {
namespace {

// For a bid used as a tender, a list under the prefixed key takes precedence; without one, the
// reference's ordinary compare list applies.
const IItemCCMgr* FindCompareItems(const FeeTable& reference) {
  const ItemMgrQuery query{.compare = true};
  if (IsBidAsTender(reference.project)) {
    const CString key = info_key::kBidAsTender + reference.name;
    if (const IItemCCMgr* items = Tessalib::GetRptChkCmpMgr().GetItemMgr(key, query)) return items;
  }
  return reference.FindItems(query);
}

tagCHECKITEMRESULT* FindEntry(const FeeTable& checked, const tagLOGICITEMCFG& item) {
  return KeepsResultsPerDisplayText(checked.edition)
             ? checked.table.FindItem2(item.key, item.displayText, ResultKind::Comparison)
             : checked.table.FindItemByName(item.key, ResultKind::Comparison);
}

// The tax rate stands in its row's name. Gives the number of lines written.
int CompareTaxRate(const FeeTable& checked, const tagLOGICERROR& rule, FeeItemReport& report) {
  CFeeRuleExpr expression(checked.project, rule.kind);
  const CString field = expression.FirstField();
  bool found = false;
  int lines = 0;
  for (int i = 0; i < checked.RowCount(); ++i) {
    const CString& name = checked.rows[i]->GetName();
    if (!Contains(name, kTaxName)) continue;
    found = true;
    expression.SetValue(0, ExtractRate(name));
    if (expression.Check()) continue;
    report.Write(
        {.message = rule.message, .field = field, .secondField = field, .row = i, .secondRow = i});
    ++lines;
  }
  if (found) return lines;
  report.Write({.message = rule.message});
  return 1;
}

class TableComparison {
 public:
  TableComparison(const FeeTablePair& tables, FeeVerdict& verdict, tagCMPCOUNTS& counts)
      : checked_(tables.checked),
        verdict_(verdict),
        counts_(counts),
        standardChecks_(checked_, tables.checkedMaps, checked_.table.GetUnitKey(), verdict),
        otherItems_(tables, counts),
        rules_(tables, verdict, counts) {}

  void Compare(const tagLOGICITEMCFG& item) {
    FeeItemReport report(item, FindEntry(checked_, item));
    if (!item.runsInBidPhase && CurrentPhase() == ePrjPhaseType::Bid) return;
    // The growth test below covers rules only; the standard checks were handed the verdict
    // themselves.
    if (item.rules.empty()) counts_.mismatch += standardChecks_.CheckFeeItem(report);
    for (const tagLOGICERROR& rule : item.rules) {
      // Must be a copy, since the rule changes the counts in place. If mismatch goes from 2 to 3,
      // an item that is not tolerated clears compareOk; if it stays at 2, the flag is left alone.
      const tagCMPCOUNTS before = counts_;
      CompareByRule(rule, report);
      if (!item.tolerated && HasGrownSince(before)) verdict_.compareOk = false;
    }
  }

 private:
  void CompareByRule(const tagLOGICERROR& rule, FeeItemReport& report) {
    // The key is tested before the table's name, so an item claimed here never reaches the tax
    // rate comparison, even in a bid summary.
    if (otherItems_.Handles(report.Key())) {
      otherItems_.CompareOtherFeeItems(rule, report);
    } else if (checked_.table.GetName() == table_name::kBidSummary) {
      counts_.mismatch += CompareTaxRate(checked_, rule, report);
    } else {
      rules_.CompareFeeItemRule(rule, report);
    }
  }

  bool HasGrownSince(const tagCMPCOUNTS& before) const {
    return counts_.lack > before.lack || counts_.mismatch > before.mismatch ||
           counts_.added > before.added;
  }

  // Must stay declared before standardChecks_, whose initialiser reads it; members are initialised
  // in order of declaration.
  const FeeTable& checked_;
  FeeVerdict& verdict_;
  tagCMPCOUNTS& counts_;
  FeeStandardChecks standardChecks_;
  OtherFeeItemComparison otherItems_;
  FeeRuleComparison rules_;
};

}  // namespace

void CompareItems(const FeeTable& reference, const FeeTable& checked, FeeVerdict& verdict,
                  tagCMPCOUNTS& counts) {
  const IItemCCMgr* items = FindCompareItems(reference);
  if (!items) return;
  const FeeTablePair tables{reference, checked};
  TableComparison comparison(tables, verdict, counts);
  for (const tagLOGICITEMCFG& item : items->GetCheckItems()) comparison.Compare(item);
}

}  // namespace zentrix
