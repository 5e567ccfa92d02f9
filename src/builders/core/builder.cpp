/*
 * Chooses the tables and columns of a view and runs the row checks for the builders derived from
 * this base. Init has to come first, because the column set-ups look at the tables and bidders
 * that it found. The set-up then fixes the kind and the columns that CheckRows hands to a
 * CheckView. The free functions below give builders and checks one shared way to append rows,
 * match items and look up rule keys.
 */
#include "builders/core/builder.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "builders/core/check_rows.h"
#include "frame/settings.h"
#include "host/configuration.h"

namespace zentrix {
namespace {

// One shared empty set gives the column pointer a target from construction on, so Columns() can
// dereference it without a null test.
const CGridColumnSet& NoColumns() {
  static const CGridColumnSet kNone;
  return kNone;
}

// The tender keeps a merged purchase table under its plain name.
TextView TenderNameOf(TextView tableName) {
  if (tableName == table_name::kOwnerPurchasesMerged) return table_name::kOwnerPurchases;
  if (tableName == table_name::kIndustryOwnerPurchasesMerged)
    return table_name::kIndustryOwnerPurchases;
  return tableName;
}

// The 2017 rules win over a program type: they extend the style with a suffix, while a program
// type replaces the style altogether.
CString ColumnStyleOf(IProject& project) {
  const CString style = Info(project, ePrjInfoEnum::Style);
  if (HasDataType(project, ePwDataTypeEnum::Rules2017)) return style + L"2017";
  return project.HasProgramType() ? ProgramTypeTextOf(project) : style;
}

// The result refers to a set that the configuration manager holds, and the builder keeps its
// address, so that set must outlive the builder.
const CGridColumnSet& ConfiguredColumns(IProject& project, TextView tableName, BuilderKind kind) {
  const ICtrlConfigMgr& config = Tessalib::GetCtrlCfgMgr();
  const bool clarification = project.GetProgramInfo().GetValue(L"工程类型") == L"澄清工程";
  CString key = config.MakeConfigKey(ColumnStyleOf(project), tableName, kind, clarification);
  const CGridColumnSet* columns = &config.GetColumnSet(key);
  // Each call puts its prefix in front of the key as it then stands. When both conditions hold,
  // the keys tried are K, then bid-as-tender + K, then pricing mode + bid-as-tender + K, and the
  // last set that has columns wins.
  const auto preferVariant = [&](TextView prefix) {
    key.insert(0, prefix);
    const CGridColumnSet& variant = config.GetColumnSet(key);
    if (!variant.columns.empty()) columns = &variant;
  };
  if (IsBidAsTender(project)) preferVariant(info_key::kBidAsTender);
  if (IsFullCostPriced(project)) preferVariant(Info(project, ePrjInfoEnum::PricingMode));
  return *columns;
}

// The columns whose key starts with the side's name, which is cut off with the character after it.
ColumnFields ColumnsOfSide(const CGridColumnSet& columns, TextView sideName,
                           TextView bareKey = {}) {
  ColumnFields fields;
  for (const tagGRIDCOLUMN& column : columns.columns) {
    const CString& key = column.key;
    if (key.starts_with(sideName)) {
      // With a side name "abc", the key "abc_price" gives the field "price". The min covers a key
      // equal to the side name: it gives an empty field, where substr would throw for a start
      // beyond the end.
      fields.push_back({key, key.substr(std::min(key.size(), sideName.size() + 1))});
    } else if (!key.empty() && key == bareKey) {
      // The test for an empty key is needed because bareKey is empty by default and would
      // otherwise match it.
      fields.push_back({key, key});
    }
  }
  return fields;
}

}  // namespace

CQuanInfoBuilder::CQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output)
    : project_(project), output_(output), tree_(root), columns_(&NoColumns()) {}

void CQuanInfoBuilder::Init(TextView unitKey, TextView tableName, BuilderKind kind,
                            bool multiBidder) {
  multiBidder_ = multiBidder;
  if (kind == BuilderKind::TenderCheck) {
    mainTable_ = project_.GetQuantityMgr(unit_key::kTender, tableName);
  } else if (kind == BuilderKind::UnitCheck || kind == BuilderKind::PriceLogicCheck) {
    mainTable_ = project_.GetQuantityMgr(unitKey, tableName);
  } else {
    // Only the tender's lookup uses the plain name; the bidder's table is asked for under the name
    // given. In the check kinds compareTable_ stays null, which LoadColumns relies on to tell one
    // side from two.
    mainTable_ = project_.GetQuantityMgr(unit_key::kTender, TenderNameOf(tableName));
    compareTable_ = project_.GetQuantityMgr(unitKey, tableName);
  }
}

void CQuanInfoBuilder::LoadColumns(BuilderKind kind, const CGridColumnSet* /*columns*/) {
  kind_ = kind;
  if (!mainTable_) return;
  // Uses the name that the table itself reports, not the one passed to Init.
  columns_ = &ConfiguredColumns(project_, mainTable_->GetName(), kind);
  if (compareTable_) {
    tenderColumns_ = ColumnsOfSide(*columns_, side::kTender, field::kClarification);
    bidColumns_ = ColumnsOfSide(*columns_, side::kBid);
  } else {
    tenderColumns_ = AllColumns(*columns_);
  }
}

// Must follow Init in a builder for several bidders, since a filled bidders_ is what stops the
// split into two sides.
void CQuanInfoBuilder::SetColumns(BuilderKind kind, const CGridColumnSet* columns) {
  kind_ = kind;
  columns_ = columns ? columns : &NoColumns();
  if (kind == BuilderKind::Material || !bidders_.empty()) return;
  tenderColumns_ = ColumnsOfSide(*columns_, side::kTender);
  bidColumns_ = ColumnsOfSide(*columns_, side::kBid);
}

void CQuanInfoBuilder::CheckRows() {
  if (!mainTable_) return;
  CheckView(project_, *mainTable_, Columns(), kind_, tree_).AppendRows(output_);
}

// The reference stays valid after the move, because only ownership of the row changes hands. The
// new row's index is the list's count before the call.
CQuanRow& NewInfoRow(IQuanInfoList& list, IWorkItem* source) {
  auto owned = std::make_unique<CQuanRow>(source);
  CQuanRow& row = *owned;
  list.InsertAt(list.GetCount(), std::move(owned));
  return row;
}

// If two items share the key K and one is the chosen match, that one gets K plus the suffix, so a
// search for plain K does not meet it.
CString GetRowMatchKey(const IWorkItem& item) {
  CString key = item.GetKey(ItemKey::Match);
  if (item.GetField(field::kBestMatch) == field::kBestMatchChosen) key += field::kBestMatch;
  return key;
}

// A field without rules counts as clean whatever marks the item has.
bool IsFieldClean(eQuanCheckType type, TextView fieldName, const CTextArray& errorKeys) {
  return errorKeys.empty() ||
         std::ranges::none_of(RuleKeysOf(type, fieldName),
                              [&](const CString& key) { return errorKeys.Find(key) >= 0; });
}

std::span<const CString> RuleKeysOf(eQuanCheckType type, TextView fieldName) {
  return Tessalib::GetCheckCmpErrMgr().GetRuleKeys(eQuanCheckTypeToText(type), fieldName);
}

}  // namespace zentrix
