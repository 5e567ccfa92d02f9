/*
 * Picks the builder for a requested view, initialises it and sets up its columns. The first four
 * factories choose by the table: its configured items are fetched, and their dynamic type decides
 * between a bill builder and a norm builder. The other factories create one fixed type. All pass
 * through Prepare, which hands a missing builder on as null. The request's project and output are
 * dereferenced on the way, so callers must supply both.
 */
#include "builders/builder_factories.h"

#include "builders/bills/analysis_builders.h"
#include "builders/bills/bill_builder.h"
#include "builders/bills/multi_compare_builder.h"
#include "builders/bills/price_range_builder.h"
#include "builders/libraries/key_bill_builders.h"
#include "builders/materials/bidder_material_builder.h"
#include "builders/materials/owner_material_builder.h"
#include "builders/norms/norm_analysis_builders.h"
#include "builders/norms/norm_builder.h"
#include "builders/shares/division_share_builder.h"
#include "builders/shares/sub_cost_builder.h"
#include "frame/settings.h"
#include "host/configuration.h"

namespace zentrix {
namespace {

using ColumnSetUp = void (IQuanInfoBuilder::*)(BuilderKind, const CGridColumnSet*);
constexpr ColumnSetUp kLoadColumns = &IQuanInfoBuilder::LoadColumns;
constexpr ColumnSetUp kSetColumns = &IQuanInfoBuilder::SetColumns;

Builder Prepare(Builder builder, const BuildRequest& request, ColumnSetUp setUpColumns) {
  if (!builder) return nullptr;
  // Init comes before the columns, so the builder has its unit and table by the time they are set
  // up.
  builder->Init(request.unitKey, request.tableName, request.kind, request.multiBidder);
  ((*builder).*setUpColumns)(request.kind, request.columns);
  return builder;
}

const IQuantityMgr* FindTable(const BuildRequest& request) {
  return request.project->GetQuantityMgr(request.unitKey, request.tableName);
}

// The three check kinds turn compare off: TenderCheck gives compare false and priceLogic false,
// PriceLogicCheck gives false and true, while Compare and Analysis give true and false.
ItemMgrQuery QueryFor(BuilderKind kind, bool priceLimit) {
  const bool priceLogic = kind == BuilderKind::PriceLogicCheck;
  const bool check =
      priceLogic || kind == BuilderKind::TenderCheck || kind == BuilderKind::UnitCheck;
  return {.compare = !check, .priceLogic = priceLogic, .priceLimit = priceLimit};
}

// The table's items for the project's style, or else those for every style.
const IItemCCMgr* FindItemsOfStyle(const BuildRequest& request, bool priceLimit) {
  const IQuantityMgr* table = FindTable(request);
  if (!table) return nullptr;
  const IRptChkCmpMgr& configuration = Tessalib::GetRptChkCmpMgr();
  const ItemMgrQuery query = QueryFor(request.kind, priceLimit);
  const CString style = Info(*request.project, ePrjInfoEnum::Style);
  // A table T in style S is looked up as TS first and then as T, so a style needs its own entry
  // only where it differs.
  const IItemCCMgr* items = configuration.GetItemMgr(table->GetName() + style, query);
  return items ? items : configuration.GetItemMgr(table->GetName(), query);
}

// The options go to whichever constructor is chosen, so both builder types must accept them after
// the items.
template <class BillBuilder, class NormBuilder, class... Options>
Builder ChooseBy(const IItemCCMgr* items, const BuildRequest& request, Options... options) {
  // Null items make both casts yield null and end in the null result, so callers need not test
  // them first.
  if (const auto* billItems = dynamic_cast<const IBillItemCCMgr*>(items)) {
    return std::make_unique<BillBuilder>(*request.project, request.root, *request.output, billItems,
                                         options...);
  }
  if (const auto* normItems = dynamic_cast<const INormItemCCMgr*>(items)) {
    return std::make_unique<NormBuilder>(*request.project, request.root, *request.output,
                                         *normItems, options...);
  }
  return nullptr;
}

// Unlike FindItemsOfStyle, this looks items up by the table's name without the project's style,
// and does not ask for price limit items.
template <class BillBuilder, class NormBuilder, class... Options>
Builder ChooseAnalysis(const BuildRequest& request, Options... options) {
  const IQuantityMgr* table = FindTable(request);
  if (!table) return nullptr;
  // Provisional works need no configured items: the bill builder takes them as a pointer, which
  // may be null here, whereas the norm builder needs a reference.
  if (Contains(request.tableName, kProvisionalWorks)) {
    return std::make_unique<BillBuilder>(*request.project, request.root, *request.output, nullptr,
                                         options...);
  }
  const IItemCCMgr* items =
      Tessalib::GetRptChkCmpMgr().GetItemMgr(table->GetName(), QueryFor(request.kind, false));
  return ChooseBy<BillBuilder, NormBuilder>(items, request, options...);
}

template <class FixedBuilder>
Builder Create(const BuildRequest& request, ColumnSetUp setUpColumns) {
  return Prepare(std::make_unique<FixedBuilder>(*request.project, *request.output), request,
                 setUpColumns);
}

}  // namespace

Builder CreateCompareBuilder(const BuildRequest& request) {
  const IItemCCMgr* items = FindItemsOfStyle(request, false);
  // Several bidders change the bill builder's type and the column set-up, but not the norm
  // builder's type.
  if (request.multiBidder) {
    return Prepare(ChooseBy<CMultiCompareBillQuanInfoBuilder, CNormQuanInfoBuilder>(items, request),
                   request, kSetColumns);
  }
  return Prepare(ChooseBy<CBillQuanInfoBuilder, CNormQuanInfoBuilder>(items, request), request,
                 kLoadColumns);
}

// Asks for price limit items, and keeps the same candidate builders and column set-up however many
// bidders there are.
Builder CreateXjBillBuilder(const BuildRequest& request) {
  const IItemCCMgr* items = FindItemsOfStyle(request, true);
  return Prepare(ChooseBy<CXjBillQuanInfoBuilder, CNormQuanInfoBuilder>(items, request), request,
                 kLoadColumns);
}

Builder CreatePriceCompareBuilder(const BuildRequest& request) {
  return Prepare(ChooseAnalysis<CPriceCompareBillQuanInfoBuilder, CBjNormQuanInfoBuilder>(
                     request, request.samePrice),
                 request, kSetColumns);
}

Builder CreateAbnolCompareBuilder(const BuildRequest& request) {
  return Prepare(ChooseAnalysis<CAbnolCompareBillQuanInfoBuilder, CBjAnolQuanInfoBuilder>(request),
                 request, kSetColumns);
}

Builder CreateKeyBillInfoBuilder(const BuildRequest& request) {
  return Create<CkeyBillInfoBuilder>(request, kLoadColumns);
}

Builder CreateKeyBillCmpBuilder(const BuildRequest& request) {
  return Create<CkeyBillCmpBuilder>(request, kSetColumns);
}

Builder CreatePriceQjCmpBuilder(const BuildRequest& request) {
  return Create<CPriceQjCmpQuanInfoBuilder>(request, kSetColumns);
}

Builder CreateWzBillCmpBuilder(const BuildRequest& request) {
  return Create<CWzBillCmpQuanInfoBuilder>(request, kSetColumns);
}

Builder CreateJYWZCmpBuilder(const BuildRequest& request) {
  return Create<CJYWZCmpBuilder>(request, kSetColumns);
}

Builder CreateXmQzFxBuilder(const BuildRequest& request) {
  return Create<CXmQzFxQuanInfoBuilder>(request, kSetColumns);
}

// This and CreateKeyBillInfoBuilder are the fixed types that load their columns; the others set
// them.
Builder CreateSubCostBuilder(const BuildRequest& request) {
  return Create<CSubCostBuilder>(request, kLoadColumns);
}

}  // namespace zentrix
