#include "builders/norms/norm_builder.h"

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "checks/fees/logic_check.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/foundation.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

// Such a bid's table is shown alone, with what its comparison found.
bool IsShownAsCheck(TextView tableName) {
  return tableName == table_name::kFeesAndTaxPlain && ShowsStatutoryFeesAsCheck(CurrentEdition());
}

// Nodes with the same `group` under one item are shown together.
std::unique_ptr<CCmpResultNode> NewLineNode(const tagLOGICERROR& line, int rowIndex, int group) {
  return std::make_unique<CCmpResultNode>(rowIndex, line.message, line.message,
                                          CStringToolkit::IntToStr(group));
}

void MarkDifference(CQuanRow& row, const tagCHECKITEMRESULT& result, const tagLOGICERROR& line) {
  if (IsOneOf(result.mark, {mark::kAdded, mark::kLacking})) {
    row.NormalFlag() = false;
    row.SetCell(mark::kColumn, result.mark, kFlagged);
    return;
  }
  row.CellFlag(Concat(side::kBidPrefix, line.field)) = kFlagged;
  row.CellFlag(Concat(side::kTenderPrefix, line.secondField)) = kFlagged;
  row.SetCell(mark::kColumn, mark::kChanged, kFlagged);
}

// The entry of the line's bid item, when the line is a repeat that says something else. A line
// about no bid item has an entry of its own, and so repeats none.
const tagBIDITEMREF* FindEntryRepeatedBy(const tagLOGICERROR& line,
                                         const tagCHECKITEMRESULT& result,
                                         const AlignmentIndex& index) {
  if (!line.sideFlag || line.message.empty() || line.secondRow < 0) return nullptr;
  const tagBIDITEMREF& held = index.find(line.secondRow)->second;
  const bool saysTheSame =
      held.result == &result && held.line->kind == line.kind && held.line->message == line.message;
  return saysTheSame ? nullptr : &held;
}

}  // namespace

void CNormQuanInfoBuilder::BuildCheckInfo(TextView /*unitKey*/, TextView tableName) {
  if (!mainTable_) return;
  const bool compared = IsShownAsCheck(tableName) && CurrentPhase() != ePrjPhaseType::Tender;
  tree_.BuildItemNodes(itemMgr_.GetItemConfigs());
  CheckRows();
  for (const tagCHECKITEMRESULT* result :
       mainTable_->GetItemList(compared ? ResultKind::Comparison : ResultKind::Check)) {
    if (auto* itemNode = tree_.FindItemNode(result->displayText)) {
      ShowFailures(*result, *itemNode, compared);
    }
  }
}

void CNormQuanInfoBuilder::ShowFailures(const tagCHECKITEMRESULT& result, CCmpResultNode& itemNode,
                                        bool compared) {
  int position = 0;
  for (const tagLOGICERROR& line : result.lines) {
    // A comparison also lists the rows it paired and found alike, without a message; as in the
    // comparison view, those are no differences.
    if (compared && line.message.empty()) continue;
    const int rowIndex = line.row == CCmpResultNode::kNoRow ? 0 : line.row;
    tree_.AttachResultNode(&itemNode, NewLineNode(line, rowIndex, position++));
    if (CQuanRow* row = output_.GetAt(line.row)) row->CellFlag(line.field) = kFlagged;
  }
}

void CNormQuanInfoBuilder::BuildInfo(TextView /*unitKey*/, TextView tableName) {
  if (!mainTable_) return;
  if (IsShownAsCheck(tableName)) {
    mainTable_ = compareTable_;
    BuildCheckInfo({}, tableName);
    return;
  }
  if (Contains(tableName, table_name::kBidSummary) && ShowsBidSummaryAlone(CurrentEdition())) {
    mainTable_ = compareTable_;
  }
  if (mainTable_) BuildComparison();
}

void CNormQuanInfoBuilder::BuildComparison() {
  tree_.BuildItemNodes(itemMgr_.GetItemConfigs());
  if (IsComparedByBlock()) CRptLogicCheck::MarkLackingOtherItems(mainTable_, compareTable_);
  std::vector<tagCHECKITEMRESULT*> results;
  if (compareTable_) results = compareTable_->GetItemList(ResultKind::Comparison);

  NewRows tenderRows = NewTenderRows();
  const FeeCounterparts counterparts = IndexTenderRows(tenderRows);
  FeeRowLayout layout(std::move(tenderRows));
  AlignmentIndex index = AlignBidItems(results, layout);
  const RowList items = RowsOf(compareTable_);
  FeeCounterparts::Pairing pairing(counterparts, items, FeeCounterparts::Lookup::Name);
  const std::vector<CQuanRow*> namesakes = NamesakesOf(items, pairing);
  KeepPairsWithinSections(index, items, namesakes, pairing, IsPairedByName());
  FillAlignedRows(index);
  PlaceUnalignedItems(index, layout, items, namesakes, pairing);
  std::move(layout).HandOver(output_);

  const RowPositions positions(output_);
  ShowDifferences(index, positions);
  if (ShowsRepeatedFeeDifferences(CurrentEdition())) {
    ShowRepeatedDifferences(results, index, positions);
  }
  if (otherItems_) {
    otherItems_->ShowAddedAfterClarification(output_, compareTable_);
    otherItems_->NumberNodes(positions);
  }
}

bool CNormQuanInfoBuilder::IsComparedByBlock() const {
  return kind_ == BuilderKind::Analysis && mainTable_->GetName() == table_name::kOtherItems &&
         ComparesOtherItemsByBlock(CurrentEdition());
}

NewRows CNormQuanInfoBuilder::NewTenderRows() {
  if (IsComparedByBlock()) otherItems_.emplace(tree_.GetRoot());
  NewRows rows;
  for (IWorkItem* item : RowsOf(mainTable_)) {
    CQuanRow& row = *rows.emplace_back(std::make_unique<CQuanRow>(item));
    row.BillItemFlag() = IsBillItem(*item);
    ShowReferenceValues(row, *item, tenderColumns_);
    if (otherItems_) otherItems_->ShowLacking(row, *item);
  }
  return rows;
}

void CNormQuanInfoBuilder::FillAlignedRows(const AlignmentIndex& index) {
  for (const auto& [bidIndex, entry] : index) {
    const IWorkItem* item = entry.row ? compareTable_->GetAt(bidIndex) : nullptr;
    if (item) FillBidRow(*entry.row, *item);
  }
}

// Only where the grid shows the tender's names.
bool CNormQuanInfoBuilder::IsPairedByName() const {
  return FeeCounterparts::KeysShownBy(tenderColumns_).name;
}

// The comparison view places a line by its name alone.
FeeCounterparts CNormQuanInfoBuilder::IndexTenderRows(const NewRows& rows) const {
  const FeeCounterparts::Keys shown{.name = IsPairedByName()};
  FeeCounterparts counterparts;
  for (const auto& row : rows) counterparts.Add(*row, shown);
  return counterparts;
}

// Each named line's row by the pairing within sections: the n-th line of a name in a section goes
// to the n-th row of that name there, and a line left over to a free row of its name elsewhere.
// Null for a line without a name, and for one beyond the rows of its name.
std::vector<CQuanRow*> CNormQuanInfoBuilder::NamesakesOf(const RowList& items,
                                                         const FeeCounterparts::Pairing& pairing) {
  std::vector<CQuanRow*> namesakes(items.size(), nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) namesakes[i] = pairing.RowOf(i);
  return namesakes;
}

// The comparison splits a table into parts by rules of its own, and keeps the last row of a
// recurring name, so a row that it pairs with a line may be another section's or another place's
// among the rows of the line's name. A named line stands on the row that the pairing by sections
// gives it wherever it has one, and keeps what the comparison said of it there. A line that has
// none keeps the comparison's row only where that row is of another name and no other line's: a
// namesake row is another section's or another repeat's. `byName`: lines are placed by their names.
void CNormQuanInfoBuilder::KeepPairsWithinSections(AlignmentIndex& index, const RowList& items,
                                                   const std::vector<CQuanRow*>& namesakes,
                                                   FeeCounterparts::Pairing& pairing, bool byName) {
  const std::unordered_set<const CQuanRow*> taken(namesakes.begin(), namesakes.end());
  for (auto& [key, entry] : index) {
    if (!entry.row || key < 0 || key >= std::ssize(items)) continue;
    const auto line = static_cast<std::size_t>(key);
    if (namesakes[line]) {
      entry.row = namesakes[line];
      continue;
    }
    const CString name = ComparedFeeName(items[line]->GetName());
    const bool isNamesake =
        byName && !name.empty() && ComparedFeeName(entry.row->GetSourceItem()->GetName()) == name;
    if (isNamesake || taken.contains(entry.row)) {
      entry.row = nullptr;
    } else {
      pairing.Claim(*entry.row);
    }
  }
}

// Every line that the comparison left without a row goes to the row that the pairing by sections
// gives it; a line that has none gets a row of its own behind the row of the line before it.
void CNormQuanInfoBuilder::PlaceUnalignedItems(AlignmentIndex& index, FeeRowLayout& layout,
                                               const RowList& items,
                                               const std::vector<CQuanRow*>& namesakes,
                                               FeeCounterparts::Pairing& pairing) {
  CQuanRow* last = nullptr;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto own = index.find(static_cast<int>(i));
    const bool hasEntry = own != index.end();
    if (hasEntry && own->second.row) {
      last = own->second.row;
      continue;
    }
    CQuanRow* counterpart = FindRowByName(*items[i], namesakes[i], pairing, layout, last);
    last = &PlaceBidItem(*items[i], counterpart, layout, last);
    if (hasEntry) own->second.row = last;
  }
}

// A line without a name is no fee of its own: it stays on a nameless row only if one follows at
// once.
CQuanRow* CNormQuanInfoBuilder::FindRowByName(const IWorkItem& item, CQuanRow* namesake,
                                              FeeCounterparts::Pairing& pairing,
                                              const FeeRowLayout& layout, const CQuanRow* last) {
  if (namesake) return namesake;
  if (!CCommToolkit::FilterSpecialChar(item.GetName()).empty()) return nullptr;
  CQuanRow* nameless = layout.NamelessTenderRowAfter(last);
  return nameless && pairing.Claim(*nameless) ? nameless : nullptr;
}

CQuanRow& CNormQuanInfoBuilder::PlaceBidItem(IWorkItem& item, CQuanRow* counterpart,
                                             FeeRowLayout& layout, const CQuanRow* last) {
  CQuanRow& row = counterpart ? *counterpart : layout.InsertInfoRowAfter(last, item);
  FillBidRow(row, item);
  if (!counterpart && otherItems_) otherItems_->ShowAdded(row, item);
  return row;
}

void CNormQuanInfoBuilder::FillBidRow(CQuanRow& row, const IWorkItem& item) {
  ShowFields(row, item, bidColumns_);
  if (otherItems_) otherItems_->ShowChanged(row, item, bidColumns_);
}

void CNormQuanInfoBuilder::ShowDifferences(const AlignmentIndex& index,
                                           const RowPositions& positions) {
  for (const auto& [key, entry] : index) {
    if (entry.line->message.empty()) continue;
    FileDifference(*entry.result, *entry.line, positions.IndexOfRow(entry.row));
    if (entry.row) MarkDifference(*entry.row, *entry.result, *entry.line);
  }
}

void CNormQuanInfoBuilder::ShowRepeatedDifferences(ResultList results, const AlignmentIndex& index,
                                                   const RowPositions& positions) {
  for (const tagCHECKITEMRESULT* result : results) {
    for (const tagLOGICERROR& line : result->lines) {
      const tagBIDITEMREF* held = FindEntryRepeatedBy(line, *result, index);
      if (!held) continue;
      FileDifference(*result, line, positions.IndexOfRow(held->row));
      if (held->row) held->row->CellFlag(Concat(side::kBidPrefix, line.field)) = kFlagged;
    }
  }
}

void CNormQuanInfoBuilder::FileDifference(const tagCHECKITEMRESULT& result,
                                          const tagLOGICERROR& line, int rowIndex) {
  tree_.AttachResultNode(tree_.FindItemNode(result.displayText),
                         NewLineNode(line, rowIndex, rowIndex));
}

}  // namespace zentrix
