/*
 * Runs the comparison operations: each chooses its pairs of tables and has them compared, and
 * those for a bid or the price limit also write the outcome to the host's info fields. For these,
 * one FileComparison gathers counts and verdict over a run of relations, and a Record function
 * turns them into a status and texts at the end. CompareWithTenderBill and CompareWithPriceLimit
 * call CompareReportTable directly and record no status here. All operations that receive a
 * project store it, because CompareBillRows later builds its field comparison with that pointer.
 */
#include "checks/compare/compare_analysis.h"

#include <optional>
#include <utility>

#include "checks/compare/compared_relations.h"
#include "checks/compare/field_comparison.h"
#include "checks/compare/row_matching.h"
#include "checks/compare/table_comparison.h"
#include "checks/fees/logic_check.h"
#include "checks/tallies.h"
#include "frame/activator.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/files.h"
#include "host/foundation.h"
#include "host/names.h"

namespace zentrix {
namespace {

// These are searched for inside table names by ComparedTables, so one word can select several
// tables.
constexpr TextView kPartTables = L"分部分项";
constexpr TextView kDismantlingTables = L"拆除";

// The comparison of one bid's or the price limit's tables with the tender's.
class FileComparison {
 public:
  FileComparison(IProject& project, CString unitKey)
      : project_(project), unitKey_(std::move(unitKey)) {}

  bool Passed() const { return passed_; }
  const tagCMPCOUNTS& Counts() const { return counts_; }

  // Drops the marks of the tender's table. Null when the tender has none of that name.
  IQuantityMgr* PrepareReference(TextView tableName) const {
    IQuantityMgr* reference = project_.GetQuantityMgr(unit_key::kTender, tableName);
    if (reference) reference->ResetMarks();
    return reference;
  }

  void Compare(const tagRPTREL& relation, const Sources& sources) {
    // When the tender lacks the table, the relation ends here and leaves verdict and counts as
    // they were. The reference is prepared before the comparison, since resetting its marks
    // afterwards would also drop those that the comparison sets on it.
    IQuantityMgr* reference = PrepareReference(sources.reference);
    if (!reference) return;
    IQuantityMgr* checked = project_.GetQuantityMgr(unitKey_, sources.checked);
    // The compound assignment does not short-circuit, so a table is still compared and counted
    // after an earlier one has failed. One failure keeps the verdict false for the rest of the
    // run.
    passed_ &= relation.comparesRows
                   ? CompareReportTable(project_, reference, checked, counts_).passed
                   : CompareByItems(relation.tableName, reference, checked);
  }

 private:
  bool CompareByItems(TextView tableName, IQuantityMgr* reference, IQuantityMgr* checked) {
    // A new check for each table keeps the verdict of one table out of the next.
    CRptLogicCheck check;
    // The price limit takes the fee table path in every edition; the comparison by block is for
    // bids alone.
    if (tableName == table_name::kOtherItems && unitKey_ != unit_key::kPriceLimit &&
        ComparesOtherItemsByBlock(CurrentEdition())) {
      check.CompareOtherItems(reference, checked, counts_);
    } else {
      check.CompareFeeTable(project_, reference, checked, unitKey_, counts_);
    }
    return check.IsCompareOk();
  }

  IProject& project_;
  CString unitKey_;
  tagCMPCOUNTS counts_;
  bool passed_ = true;
};

// The id of the bidder that the user chose as the reference; none when there is no such bidder.
std::optional<CString> FindBidderKey(IProject& project, TextView name) {
  // An empty name is not looked up. The callers compare nothing when they get no key.
  const IPrjUnit* unit = name.empty() ? nullptr : project.GetUnitMgr().FindUnitByName(name);
  return unit ? std::optional(UnitIdOf(*unit)) : std::nullopt;
}

template <class Holder>
void SetCount(Holder& holder, ePrjInfoEnum key, int count) {
  SetInfo(holder, key, DataConvert::Long2Text(count));
}

void RecordBidOutcome(IProject& project, IPrjUnit& unit, const FileComparison& comparison) {
  const auto status =
      comparison.Passed() ? eTbFileStatus::ComparePassed : eTbFileStatus::CompareFailed;
  unit.SetFileStatus(status);
  // The project has a single bid status, so in a run over several units each one writes it anew
  // and the last one recorded decides it.
  SetInfo(project, ePrjInfoEnum::BidStatus, eTbFileStatusToText(status));
  SetCount(unit, ePrjInfoEnum::UnitNewItems, comparison.Counts().added);
  SetCount(unit, ePrjInfoEnum::UnitMismatches, comparison.Counts().mismatch);
  SetCount(unit, ePrjInfoEnum::UnitLackingItems, comparison.Counts().lack);
}

void RecordLimitOutcome(IProject& project, const FileComparison& comparison) {
  const auto status = comparison.Passed() ? eXjFileStatus::Passed : eXjFileStatus::Failed;
  SetInfo(project, ePrjInfoEnum::LimitStatus, eXjFileStatusToText(status));
  SetCount(project, ePrjInfoEnum::LimitNewItems, comparison.Counts().added);
  SetCount(project, ePrjInfoEnum::LimitMismatches, comparison.Counts().mismatch);
  SetCount(project, ePrjInfoEnum::LimitLackingItems, comparison.Counts().lack);
}

void EvaluateUnit(IProject& project, IPrjUnit& unit, const RelationList& relations) {
  // Counts and verdict belong to this unit alone, hence a comparison of its own for each call.
  FileComparison comparison(project, UnitIdOf(unit));
  for (const tagRPTREL* relation : relations) {
    if (relation->compareColumn.empty()) continue;
    comparison.Compare(*relation, EvaluationSourcesOf(*relation));
  }
  RecordBidOutcome(project, unit, comparison);
  const tagCMPCOUNTS& counts = comparison.Counts();
  // With 2 added, 1 mismatched and 3 lacking items the unit gets 6 differences. The fourth count
  // is not part of the sum.
  SetCount(unit, ePrjInfoEnum::UnitDifferences, counts.added + counts.mismatch + counts.lack);
}

void HandLimitToStartPage(IProject& project) {
  const CString path = Tessalib::GetPathMgr().GetPath(folder::kTemporary) + L"zyxjtmp.xlsx";
  if (auto* startPage = FindHostService<IStartPageSercice>()) {
    startPage->ImportPriceLimitFile(project, path);
  }
  // The file goes even when no start page service was found. It must come after the import, which
  // has to be done with the file when it returns.
  win32::DeleteFileW(path);
}

}  // namespace

void CCompaertAnalysis::CompareCurrentUnit(IProject* project) {
  project_ = project;
  IPrjUnit* unit = project->GetUnitMgr().GetCurrentUnit();
  if (!unit) return;
  FileComparison comparison(*project, UnitIdOf(*unit));
  for (const tagRPTREL* relation : CurrentUnitRelations(*project)) {
    if (relation->tableName == table_name::kBidSummary && !relation->comparesRows &&
        !ComparesSummaryByItems(*project)) {
      // A summary that is compared neither by rows nor by items adds nothing to the counts, but
      // marks left on the tender's table by an earlier run must still go. The returned table is
      // not needed.
      comparison.PrepareReference(relation->tableName);
    } else {
      comparison.Compare(*relation, SourcesOf(*relation));
    }
  }
  RecordBidOutcome(*project, *unit, comparison);
  // In other editions the unit's warning count is left as it was.
  if (RecordsCompareWarnings(CurrentEdition())) {
    SetCount(*unit, ePrjInfoEnum::UnitWarnings, comparison.Counts().fourth);
  }
}

void CCompaertAnalysis::CompareUnits(IProject* project, const CString& unitFilter) {
  const RelationList relations = ProgramRelations(*project, ePrjPhaseType::Evaluation);
  // The list lives in this function, so the callee may use the pointer only until it returns.
  CompareUnitsByRelations(project, unitFilter, &relations);
}

void CCompaertAnalysis::CompareUnitsByRelations(IProject* project, const CString& unitFilter,
                                                const RelationList* relations) {
  project_ = project;
  const IPrjUnitMgr& units = project->GetUnitMgr();
  for (int i = 0; i < units.GetCount(); ++i) {
    IPrjUnit& unit = *units.GetAt(i);
    // An empty filter takes every unit; otherwise the ids must be equal.
    if (unitFilter.empty() || unitFilter == UnitIdOf(unit))
      EvaluateUnit(*project, unit, *relations);
  }
}

void CCompaertAnalysis::CompareWithTenderBill(IProject* project) {
  project_ = project;
  const CString name = Info(*project, ePrjInfoEnum::CompareReference);
  // This one choice decides both the reference's key and the phase whose relations name the
  // tables, so the two must change together.
  const bool own = name == baseline::kTenderBill;
  const auto referenceKey = own ? CString(unit_key::kTender) : FindBidderKey(*project, name);
  if (!referenceKey) return;
  const CTextArray tables =
      ComparedTables(*project, own ? ePrjPhaseType::Tender : ePrjPhaseType::Bid, {kPartTables});
  for (const IPrjUnit* unit : project->GetUnitMgr().GetCompareUnits()) {
    // The comparison needs somewhere to count, but nothing here reads the result.
    tagCMPCOUNTS counts;
    for (const CString& table : tables) {
      IQuantityMgr* checked = project->GetCompareQuantityMgr(UnitIdOf(*unit), table);
      // Reloading has to precede the comparison, which works on the reloaded rows. A null table is
      // still passed on.
      if (checked) checked->Reload();
      CompareReportTable(*project, project->GetQuantityMgr(*referenceKey, table), checked, counts);
    }
  }
}

void CCompaertAnalysis::CheckPriceLimitFile(IProject* project) {
  project_ = project;
  FileComparison comparison(*project, unit_key::kPriceLimit);
  for (const tagRPTREL* relation : StyleRelations(*project, ePrjPhaseType::Bid)) {
    if (relation->priceLimitColumn.empty()) continue;
    // The relation's own name serves both sides, so merged tables are not resolved to their
    // sources as SourcesOf would do.
    comparison.Compare(*relation, {relation->tableName, relation->tableName});
  }
  RecordLimitOutcome(*project, comparison);
  if (HandsLimitToStartPage(CurrentEdition())) HandLimitToStartPage(*project);
}

void CCompaertAnalysis::CompareWithPriceLimit(IProject* project) {
  project_ = project;
  const CString name = Info(*project, ePrjInfoEnum::ReasonBaseline);
  // The baseline is the price limit itself or a bidder found by name. The checked side is in
  // either case the analysis table of each price limit unit.
  const auto referenceKey = name == baseline::kPriceLimit ? CString(unit_key::kPriceLimit)
                                                          : FindBidderKey(*project, name);
  if (!referenceKey) return;
  const CTextArray tables =
      ComparedTables(*project, ePrjPhaseType::Bid, {kPartTables, kDismantlingTables});
  for (const IPrjUnit* unit : project->GetUnitMgr().GetPriceLimitUnits()) {
    tagCMPCOUNTS counts;
    for (const CString& table : tables) {
      CompareReportTable(*project, project->GetQuantityMgr(*referenceKey, table),
                         project->GetAnalysisQuantityMgr(UnitIdOf(*unit), table), counts,
                         ComparePurpose::PriceAnalysis);
    }
  }
}

void CCompaertAnalysis::CompareBillRows(IQuantityMgr* reference, IQuantityMgr* checked,
                                        std::span<const tagLOGICITEMCFG> items) {
  if (!reference) return;
  // With two reference items and three checked items of one key, the first two pairs are compared
  // in table order, and the third checked item finds no counterpart and is left unmarked.
  RowsInTurn counterparts;
  for (IWorkItem* row : RowsOf(reference)) {
    if (IsBillItem(*row)) counterparts.Add(row->GetKey(ItemKey::Match), row);
  }
  // The threshold is read while this is built, so the stored project is used once and not for each
  // row.
  const FieldComparison fields(items, reference->GetName(), project_);
  for (IWorkItem* row : RowsOf(checked)) {
    if (!IsBillItem(*row)) continue;
    if (const IWorkItem* counterpart = counterparts.Take(row->GetKey(ItemKey::Match)).row)
      fields.CompareRowFields(*counterpart, *row);
  }
}

}  // namespace zentrix
