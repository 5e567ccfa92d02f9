/*
 * Selects the tender's bill items whose names occur in a key-bill library and lists them in one of
 * two views. Init has to run before BuildInfo, since it picks the tables that FindKeyBills reads.
 * One view sets the library's entries beside each key bill; the other writes all reference rows
 * first and then fills in the bidders' values, pairing items by key and by their order within the
 * key.
 */
#include "builders/libraries/key_bill_builders.h"

#include <cstddef>
#include <vector>

#include "builders/core/deviations.h"
#include "frame/activator.h"
#include "frame/numbers.h"
#include "frame/settings.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kMatchCountColumn = L"匹配数量";
constexpr TextView kReferencePriceField = L"keybillcomprice";
constexpr TextView kReferencePriceColumn = L"招标.keybillcomprice";

IQuantityMgr* FindKeyBillLibrary(TextView tableName) {
  IModelData* model = FindModelData();
  if (!model) return nullptr;
  // A table name without "建筑" falls to the installation library.
  return model->GetLibraryByKind(Contains(tableName, L"建筑") ? KeyBillLibrary::Building
                                                              : KeyBillLibrary::Installation);
}

TextSet CollectLibraryKeys(const IQuantityMgr* library) {
  TextSet keys;
  for (const IWorkItem* entry : RowsOf(library)) {
    keys.insert(
        CCommToolkit::ConvertWordByUnit(CCommToolkit::CharacterSBC2DBC(entry->GetKeyBillKey())));
  }
  return keys;
}

CString KeyBillNameOf(const IWorkItem& item) {
  return CCommToolkit::CharacterSBC2DBC(item.GetKeyBillName());
}

ColumnFields OnBidSide(ColumnFields columns) {
  // A formula such as "招标.x-投标.x" names the bid side too, but is no plain field of an item, so it
  // is dropped here.
  std::erase_if(columns, [](const auto& pair) { return !pair.column.starts_with(side::kBid); });
  return columns;
}

bool IsWithinKeyBillTolerance(TextView referenceText, TextView valueText, double tolerance) {
  // An empty reference counts as outside the tolerance. A reference of 0 admits just a value of 0,
  // which also keeps PercentBelow from dividing by 0. With reference 100 and tolerance 10, both 90
  // and 110 pass.
  if (referenceText.empty()) return false;
  const double reference = ToNumber(referenceText);
  const double value = ToNumber(valueText);
  if (IsZero(reference)) return IsZero(value);
  return IsWithinTolerance(PercentBelow(reference, value), tolerance);
}

}  // namespace

void KeyBillBuilder::Init(TextView /*unitKey*/, TextView tableName, BuilderKind /*kind*/,
                          bool multiBidder) {
  multiBidder_ = multiBidder;
  // The unit key is ignored: the tender's table is taken whichever unit the caller names.
  mainTable_ = project_.GetQuantityMgr(unit_key::kTender, tableName);
  compareTable_ = FindKeyBillLibrary(tableName);
}

RowList KeyBillBuilder::FindKeyBills() const {
  const TextSet keys = CollectLibraryKeys(compareTable_);
  // Erasing from this list of pointers leaves the table as it is, and the remaining items keep
  // their order.
  RowList items = RowsOf(mainTable_);
  std::erase_if(items, [&keys](const IWorkItem* item) {
    return !IsBillItem(*item) || !keys.contains(KeyBillNameOf(*item));
  });
  return items;
}

ColumnFields KeyBillBuilder::ReferenceColumns() const {
  return ColumnsContaining(Columns(), {side::kTender}, side::kTenderPrefix);
}

void CkeyBillInfoBuilder::LoadColumns(BuilderKind kind, const CGridColumnSet* columns) {
  SetColumns(kind, columns);
}

void CkeyBillInfoBuilder::BuildInfo(TextView /*unitKey*/, TextView /*tableName*/) {
  TextMap<RowList> entries;
  // Several entries may share a key, and they stay in library order.
  for (IWorkItem* entry : RowsOf(compareTable_)) entries[entry->GetKeyBillKey()].push_back(entry);

  const ColumnFields referenceColumns = ReferenceColumns();
  const ColumnFields entryColumns =
      OnBidSide(ColumnsContaining(Columns(), {side::kBid}, side::kBidPrefix, kFirstValueColumn));
  for (IWorkItem* item : FindKeyBills()) {
    CQuanRow& row = NewInfoRow(output_, item);
    ShowFields(row, *item, referenceColumns);
    // An item that finds no entries keeps its row of reference values and gets no match count.
    if (const auto found = entries.find(KeyBillNameOf(*item)); found != entries.end()) {
      MatchKeyBillItems(row, found->second, entryColumns);
    }
  }
}

void CkeyBillInfoBuilder::MatchKeyBillItems(CQuanRow& keyBillRow, const RowList& entries,
                                            const ColumnFields& columns) {
  keyBillRow.SetCell(kMatchCountColumn, CStringToolkit::IntToStr(static_cast<int>(entries.size())),
                     kNormal);
  const bool analysed = Contains(Columns().gridName, L"关键清单库");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The first entry shares the key bill's row. Three entries thus take three rows, the added two
    // with the same source item but without the reference values.
    CQuanRow& row = i == 0 ? keyBillRow : NewInfoRow(output_, keyBillRow.GetSourceItem());
    row.AnalysisFlag() = analysed;
    ShowFields(row, *entries[i], columns);
  }
}

void CkeyBillCmpBuilder::Init(TextView unitKey, TextView tableName, BuilderKind kind,
                              bool multiBidder) {
  // The base call sets multiBidder_, by which ValueColumnsOf later chooses the columns.
  KeyBillBuilder::Init(unitKey, tableName, kind, multiBidder);
  bidders_ = AnalysisTablesOf(project_, project_.GetUnitMgr().GetKeyBillUnits(), tableName);
}

void CkeyBillCmpBuilder::BuildInfo(TextView /*unitKey*/, TextView /*tableName*/) {
  // The reference rows come first, because bids are written into them and weighed against the
  // price that they show.
  const RowMap rows = AddReferenceRows();
  for (const auto& [bidder, table] : bidders_) MatchBidItems(table, rows, bidder);
}

CkeyBillCmpBuilder::RowMap CkeyBillCmpBuilder::AddReferenceRows() {
  const ColumnFields columns = ReferenceColumns();
  RowMap rows;
  for (IWorkItem* item : FindKeyBills()) {
    CQuanRow& row = NewInfoRow(output_, item);
    for (const auto& [column, fieldName] : columns) {
      const CString& text = item->GetField(fieldName);
      // A reference price that is missing is flagged in its own cell, as no bid can be weighed
      // against it.
      const bool unpriced = fieldName == kReferencePriceField && text.empty();
      row.SetCell(column, text, unpriced ? kFlagged : kNormal);
    }
    // Pointers to rows are kept while more rows are appended, so the output list must not move its
    // rows.
    rows[item->GetKeyBillKey()].push_back(&row);
  }
  return rows;
}

void CkeyBillCmpBuilder::MatchBidItems(const IQuantityMgr* table, const RowMap& rows,
                                       TextView bidder) {
  const ColumnFields columns = ValueColumnsOf(bidder);
  const double tolerance = ToNumber(Info(project_, ePrjInfoEnum::KeyBillTolerance));
  // The count starts anew with each call, so every bidder's table begins at the first row of a
  // key.
  TextMap<std::size_t> itemsSoFar;  // By key.
  for (const IWorkItem* item : RowsOf(table)) {
    const CString key = item->GetKeyBillKey();
    const auto found = IsHeading(*item) ? rows.end() : rows.find(key);
    if (found == rows.end()) continue;
    // With two rows and three items of one key, repeat runs through 0, 1 and 2, and the third item
    // is passed over. Headings are skipped before this point and do not use up a row.
    const std::size_t repeat = itemsSoFar[key]++;
    if (repeat >= found->second.size()) continue;
    CQuanRow& row = *found->second[repeat];
    for (const auto& [column, fieldName] : columns) {
      const CString& value = item->GetField(fieldName);
      // The reference is a unit price: a bid's code, quantity or total is not weighed against it.
      const bool tolerated =
          fieldName != field::kComPrice ||
          IsWithinKeyBillTolerance(row.GetText(kReferencePriceColumn), value, tolerance);
      row.SetCell(column, value, tolerated ? kNormal : kFlagged);
    }
  }
}

ColumnFields CkeyBillCmpBuilder::ValueColumnsOf(TextView bidder) const {
  // A grid for one bidder uses the unnamed prefix, so the bidder's name plays no part here.
  if (!multiBidder_) return OnBidSide(ColumnsContaining(Columns(), {side::kBid}, side::kBidPrefix));
  const CString prefix = BidderPrefix(bidder);
  return OnBidSide(ColumnsContaining(Columns(), {prefix}, prefix));
}

}  // namespace zentrix
