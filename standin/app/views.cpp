#include "app/views.h"

#include <algorithm>
#include <utility>

#include "app/stored_values.h"
#include "app/terminal.h"

namespace standin {
namespace {

using Builders = IQuanInfoBuilderService;

// In a column's key, stands for each bidder's name in turn.
constexpr TextView kEachBidder = L"{bidder}";
// The unit key under which the owner-material views are built.
constexpr wchar_t kOwnerSupplies[] = L"甲供物资清单";

// Whose table a view shows.
enum class Subject { Tender, Limit, EachBidder, AllBidders, OwnerSupplies };

// What must be on the items before a view is built.
enum class Needs {
  Nothing,
  TenderComparison,
  LimitComparison,
  BaselineComparison,
  LibraryMatches,
  SupplyMarks,
  KeyBillPrices,
  DivisionShares,
};

struct Request {
  Builders& builders;
  IProject* project;
  CCmpResultNode* tree;
  IQuanInfoList* rows;
  const CString& unitKey;
  const CString& table;
  const CGridColumnSet* columns;
};

// One adapter for each shape of operation that the builder service has.

template <auto build, BuilderKind kind>
void Checks(const Request& r) {
  (r.builders.*build)(r.project, r.tree, r.rows, r.unitKey, r.table, kind);
}

template <auto build, bool multiBidder, auto... more>
void WithTree(const Request& r) {
  (r.builders.*build)(r.project, r.tree, r.rows, r.unitKey, r.table, multiBidder, r.columns,
                      more...);
}

template <auto build>
void WithoutTree(const Request& r) {
  (r.builders.*build)(r.project, r.rows, r.unitKey, r.table, true, r.columns);
}

template <auto build>
void KeyBills(const Request& r) {
  (r.builders.*build)(r.project, r.rows, r.table, true, r.columns);
}

void SubCosts(const Request& r) {
  r.builders.BuildSubCostInfo(r.project, r.rows, r.table, r.columns);
}

// The grid's name tells the plug-in which of the two it is to fill.
void LibraryGrid(const Request& r) {
  r.builders.BuildKuTableInfo(r.project, r.rows, r.rows, r.table, r.columns);
}

// Nobody is here to select a row of the left grid, so each is selected in turn.
void LibraryCandidates(const Request& r) {
  RowList left;
  const CGridColumnSet leftColumns{.gridName = L"_左"};
  r.builders.BuildKuTableInfo(r.project, &left, nullptr, r.table, &leftColumns);
  for (int i = 0; i < left.GetCount(); ++i)
    r.builders.BuildKuCandidateInfo(i, &left, r.rows, r.columns);
}

struct Recipe {
  TextView name;
  Subject subject;
  Needs needs;
  void (*build)(const Request&);
};

using enum Subject;
using enum Needs;
using enum BuilderKind;

// clang-format off
constexpr Recipe kRecipes[] = {
    {L"tender-check", Tender, Nothing, Checks<&Builders::BuildCheckInfo, TenderCheck>},
    {L"limit-check", Limit, Nothing, Checks<&Builders::BuildPriceLimitCheckInfo, UnitCheck>},
    {L"limit-arithmetic", Limit, Nothing,
     Checks<&Builders::BuildPriceLimitCheckInfo, PriceLogicCheck>},
    {L"limit-compare", Limit, LimitComparison,
     WithTree<&Builders::BuildPriceLimitAnalysisInfo, false>},
    {L"check", EachBidder, Nothing, Checks<&Builders::BuildCheckInfo, UnitCheck>},
    {L"arithmetic", EachBidder, Nothing, Checks<&Builders::BuildCheckInfo, PriceLogicCheck>},
    {L"compare", EachBidder, TenderComparison, WithTree<&Builders::BuildCompareInfo, false>},
    {L"fees", EachBidder, TenderComparison, WithTree<&Builders::BuildAnalysisInfo, false>},
    {L"bidders", AllBidders, TenderComparison, WithTree<&Builders::BuildCompareInfo, true>},
    {L"baseline-compare", AllBidders, BaselineComparison,
     WithTree<&Builders::BuildPriceReasonCompareInfo, true>},
    {L"reasonableness", AllBidders, BaselineComparison,
     WithTree<&Builders::BuildPriceReasonInfo, true, false>},
    {L"same-price", AllBidders, BaselineComparison,
     WithTree<&Builders::BuildPriceReasonInfo, true, true>},
    {L"unbalanced", AllBidders, BaselineComparison,
     WithTree<&Builders::BuildUnbalancedBidInfo, true>},
    {L"price-range", AllBidders, Nothing, WithoutTree<&Builders::BuildPriceRangeInfo>},
    {L"key-bills", Tender, Nothing, KeyBills<&Builders::BuildKeyBillInfo>},
    {L"key-bill-prices", AllBidders, KeyBillPrices, KeyBills<&Builders::BuildKeyBillCompareInfo>},
    {L"divisions", AllBidders, DivisionShares, WithTree<&Builders::BuildDivisionShareInfo, false>},
    {L"sub-costs", AllBidders, Nothing, SubCosts},
    {L"owner-library", OwnerSupplies, Nothing, WithoutTree<&Builders::BuildOwnerMaterialInfo>},
    {L"owner-purchases", OwnerSupplies, Nothing, WithoutTree<&Builders::BuildOwnerMaterialInfo>},
    {L"owner-materials", OwnerSupplies, Nothing, WithoutTree<&Builders::BuildOwnerMaterialInfo>},
    {L"bidder-materials", Tender, SupplyMarks, WithoutTree<&Builders::BuildBidderMaterialInfo>},
    {L"library", Tender, LibraryMatches, LibraryGrid},
    {L"library-unmatched", Tender, LibraryMatches, LibraryGrid},
    {L"library-candidates", Tender, LibraryMatches, LibraryCandidates},
};
// clang-format on

class ViewMaker {
 public:
  ViewMaker(Host& host, ITrptService& service, const Setup& setup,
            std::function<void(const View&)> show)
      : host_(host), service_(service), setup_(setup), show_(std::move(show)) {}

  void Make(const Recipe& recipe) {
    const ViewDefinition& definition = setup_.views.find(recipe.name)->second;
    const CTextArray chosen = {setup_.chosenTable};
    for (const CString& table : definition.tables.empty() ? chosen : definition.tables) {
      // The owner's library and its comparison are no tables of a file.
      const TableDefinition* known = setup_.FindTable(table);
      const auto columns =
          definition.columns.find(known ? known->traits.kind : TableKind::Material);
      if (columns == definition.columns.end()) {
        Tell(Concat(L"the view ", recipe.name, L" cannot show ", table));
        continue;
      }
      Prepare(recipe.needs, table);
      MakeForSubject(recipe, table, {ForAllBidders(columns->second), definition.gridName});
    }
  }

 private:
  void MakeForSubject(const Recipe& recipe, const CString& table, const CGridColumnSet& columns) {
    host_.SetPhase(recipe.subject == Tender ? ePrjPhaseType::Tender : ePrjPhaseType::Bid);
    OfferColumns(table, columns);
    if (recipe.subject != EachBidder) return Build(recipe, table, columns, nullptr);
    const Units& units = host_.project.GetUnitMgr();
    for (int i = 0; i < units.GetCount(); ++i) Build(recipe, table, columns, units.GetAt(i));
  }

  void Build(const Recipe& recipe, const CString& table, const CGridColumnSet& columns,
             const Unit* bidder) {
    View view{.name = CString(recipe.name), .table = table, .columns = columns};
    if (bidder) view.bidder = bidder->GetName();
    if (recipe.name == L"price-range") view.table = PriceRangeTableOf(table);
    const CString unitKey = bidder ? bidder->GetId() : UnitKeyOf(recipe.subject);
    recipe.build({*service_.GetQuanInfoBuilderService(), &host_.project, &view.tree, &view.rows,
                  unitKey, view.table, &view.columns});
    show_(view);
  }

  static CString UnitKeyOf(Subject subject) {
    if (subject == Limit) return unit_key::kPriceLimit;
    return subject == OwnerSupplies ? kOwnerSupplies : unit_key::kTender;
  }

  // The columns that are nobody's, then each bidder's in turn.
  std::vector<tagGRIDCOLUMN> ForAllBidders(const std::vector<tagGRIDCOLUMN>& pattern) const {
    std::vector<tagGRIDCOLUMN> columns;
    for (const tagGRIDCOLUMN& column : pattern) {
      if (!Contains(column.key, kEachBidder)) columns.push_back(column);
    }
    for (const IPrjUnit* bidder : host_.project.GetUnitMgr().GetCompareUnits()) {
      for (const tagGRIDCOLUMN& column : pattern) {
        if (!Contains(column.key, kEachBidder)) continue;
        const CString& name = bidder->GetName();
        columns.push_back({ReplaceAll(column.key, kEachBidder, name), column.header, name});
      }
    }
    return columns;
  }

  // Some builders take their columns from the host's configuration rather than from the call.
  void OfferColumns(const CString& table, const CGridColumnSet& columns) {
    const CString style =
        host_.project.GetPrjInfo().GetValue(ePrjInfoEnumToText(ePrjInfoEnum::Style));
    for (const BuilderKind kind :
         {TenderCheck, UnitCheck, Compare, BuilderKind::Analysis, PriceLogicCheck}) {
      host_.columnSets.Add(host_.columnSets.MakeConfigKey(style, table, kind, false), columns);
    }
  }

  // Each comparison replaces the marks of the one before, so a view has its own run again, unless
  // that was the last thing done.
  void Prepare(Needs needs, const CString& table) {
    if (needs == Nothing || prepared_ == std::pair(needs, table)) return;
    prepared_ = {needs, table};
    IProject* project = &host_.project;
    host_.SetPhase(needs == LimitComparison ? ePrjPhaseType::Tender : ePrjPhaseType::Bid);
    switch (needs) {
      case Nothing:
        return;
      case TenderComparison:
        return CompareWithTender(table);
      case LimitComparison:
        return service_.GetCompaertAnalysis()->CheckPriceLimitFile(project);
      case BaselineComparison:
        CompareWithTender(table);  // An average has no items of its own to differ from.
        return service_.GetCompaertAnalysis()->CompareWithPriceLimit(project);
      case LibraryMatches:
        return service_.GetTrptAnalysis()->MatchBillLibrary(project);
      case SupplyMarks:
        return service_.GetTrptAnalysis()->MarkOwnerSuppliedItems(project);
      case KeyBillPrices:
        return StoreKeyBillPrices(host_, table);
      case DivisionShares:
        return StoreDivisionShares(host_.project, table);
    }
  }

  // A bid that failed its checks has not been compared yet, and its changes would look normal.
  void CompareWithTender(const CString& table) {
    if (Contains(table, L"分部分项")) {
      service_.GetCompaertAnalysis()->CompareWithTenderBill(&host_.project);
    } else {
      service_.GetCompaertAnalysis()->CompareUnits(&host_.project, {});
    }
  }

  Host& host_;
  ITrptService& service_;
  const Setup& setup_;
  std::function<void(const View&)> show_;
  std::pair<Needs, CString> prepared_{Nothing, {}};
};

}  // namespace

CTextArray ViewNames() {
  CTextArray names;
  for (const Recipe& recipe : kRecipes) names.emplace_back(recipe.name);
  return names;
}

void BuildViews(Host& host, ITrptService& service, const Setup& setup, const CTextArray& names,
                const std::function<void(const View&)>& show) {
  ViewMaker maker(host, service, setup, show);
  for (const CString& name : names) maker.Make(*std::ranges::find(kRecipes, name, &Recipe::name));
}

}  // namespace standin
