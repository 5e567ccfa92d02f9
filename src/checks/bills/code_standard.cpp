/*
 * Compares the rows of one table with each other and with the headings above them, by their
 * positions in rows_. LoadRows has to run before the scans, since it fills rows_ and, in step with
 * it, listed_. The duplicate checks differ in the key they build for each row and in the rows they
 * scan, while ScanForTwins does the grouping, marking and counting for them. CheckCodeItem is
 * static and needs no loaded table.
 */
#include "checks/bills/code_standard.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "checks/bills/bill_codes.h"
#include "frame/item_compare_helper.h"
#include "frame/settings.h"
#include "host/names.h"

namespace zentrix {
namespace {

constexpr TextView kSectionedTables[] = {
    table_name::kOwnerPurchases, table_name::kOwnerMaterials,    table_name::kOwnerEquipment,
    table_name::kOwnerParts,     table_name::kMaterialEstimates,
};

constexpr TextView kSectionNames[] = {
    L"建筑", L"建筑修缮",   L"建筑措施二", L"建筑修缮措施二", L"建筑措施项目(二)",
    L"安装", L"设备检修",   L"安装措施二", L"设备检修措施二", L"安装措施项目(二)",
    L"检修", L"检修措施二",
};

// A code alone is not enough, because a section title stands in the same field. A name, unit,
// amount or average price has to go with it.
bool IsMaterialRow(const IWorkItem& row) {
  return row.GetDataKind() == TableKind::Material && !row.GetMaterialCode().empty() &&
         !(row.GetMaterialName().empty() && row.GetUnit().empty() && row.GetAmount().empty() &&
           row.GetAvePrice().empty());
}

// Follows the divisions down a table. The nearest heading with a division code counts, and the
// table's first heading until there is one.
class Division {
 public:
  void Pass(const IWorkItem& row) {
    if (IsBillItem(row)) return;
    CString key = row.GetKey(ItemKey::Match);
    if (!code_ || key.size() == kDivisionCodeLength) code_ = std::move(key);
  }

  TextView Code() const { return code_ ? TextView(*code_) : TextView(); }

 private:
  std::optional<CString> code_;
};

template <class KeyOf>
CTextArray KeysOf(const RowList& rows, KeyOf keyOf) {
  CTextArray keys;
  keys.reserve(rows.size());
  for (const IWorkItem* row : rows) keys.push_back(keyOf(*row));
  return keys;
}

// The name of the section that the row opens, if it does.
std::optional<CString> GetSectionName(const IWorkItem& row) {
  if (!IsHeading(row)) return std::nullopt;
  CString name = HalfWidthBrackets(row.GetMaterialCode());
  return IsOneOf(name, kSectionNames) ? std::optional(std::move(name)) : std::nullopt;
}

// Two materials are twins when their keys here are equal.
CTextArray MaterialKeysOf(const RowList& rows, const CheckedReport& report) {
  const Edition edition = CurrentEdition();
  const bool bySection = IsOneOf(report.name, kSectionedTables) &&
                         CurrentPhase() != ePrjPhaseType::Tender &&
                         !RepeatsMaterialsAcrossSections(edition);
  const bool byGroup =
      report.name == table_name::kMaterialEstimates && !RepeatsMaterialsAcrossGroups(edition);
  CString section;
  return KeysOf(rows, [&](const IWorkItem& row) {
    CString material = row.GetKey(ItemKey::Match);
    CItemCompareHelper::NormalizeText(material);
    // The index that the table gives for a row is that of its heading, as in IsOutsideStationItem,
    // so equal materials under different headings get different keys.
    const CString group = byGroup ? CStringToolkit::IntToStr(report.table.IndexOf(row)) : CString();
    // The key is built before the section changes, so a title row still belongs to the section
    // above it. The separators keep the end of one part from being read as the start of the next.
    CString key = Concat(section, kKeySeparator, group, kKeySeparator, material);
    if (bySection) section = GetSectionName(row).value_or(section);
    return key;
  });
}

// Headings may share a code in the measures list, and in a network project that is in no program.
bool HasUniqueHeadingCodes(const CheckedReport& report) {
  return report.name != table_name::kUnitPriceMeasures &&
         (report.style != kNetworkStyle || report.project.HasProgramType());
}

}  // namespace

void CCheckCodeStandard::LoadRows(const IQuantityMgr& table) {
  const bool materialsOnly = table.GetTableKind() == TableKind::Material;
  rows_ = RowsOf(&table);
  listed_.clear();
  for (const IWorkItem* row : rows_) {
    listed_.push_back(!row->IsExcluded() && (!materialsOnly || IsMaterialRow(*row)));
  }
}

int CCheckCodeStandard::CheckCodeItem(const CheckedReport& report, const RowList& headings) {
  int failures = 0;
  for (IWorkItem* row : headings) {
    if (row->GetCode().empty() || IsHeadingCode(TrimField(*row, field::kCode), report.style))
      continue;
    Mark(*row, eQuanCheckType::Field, kCodeItem);
    ++failures;
  }
  return failures;
}

int CCheckCodeStandard::CheckCodeBillPartItem(const CheckedReport& report,
                                              const RowList& items) const {
  if (HasDataType(report.project, ePwDataTypeEnum::Rules2017)) return 0;
  const bool sparesOutsideWorks = Contains(report.name, table_name::kBill);
  Division division;
  std::size_t above = 0;
  int failures = 0;
  // One walk down the table serves all the items. `above` only moves forward and stops short of
  // the item, so the division comes from the rows above it.
  for (const std::size_t position : PositionsOf(items)) {
    for (; above < position; ++above) {
      if (listed_[above]) division.Pass(*rows_[above]);
    }
    IWorkItem& row = *rows_[position];
    // Before the first heading, and for a row that is not listed, the expected division is empty,
    // so a key with a code in it fails unless the row is excluded.
    const TextView expected = listed_[position] ? division.Code() : TextView();
    if (DivisionCodeOf(row.GetKey(ItemKey::Match)) == expected || row.IsExcluded()) continue;
    if (sparesOutsideWorks && IsOutsideStationItem(row)) continue;
    Mark(row, eQuanCheckType::Field, kCodeBillPartItem);
    ++failures;
  }
  return failures;
}

int CCheckCodeStandard::CheckCodeRepeat(const CheckedReport& report, const SortedRows& rows) {
  Positions scanned = ListedPositionsOf(rows.items);
  // Leaving the headings out of the scan only lets them repeat one another. ScanForTwins counts
  // every listed row, so an item whose key equals a heading's still fails.
  if (HasUniqueHeadingCodes(report)) {
    const Positions headings = ListedPositionsOf(rows.headings);
    scanned.insert(scanned.end(), headings.begin(), headings.end());
  }
  std::erase_if(scanned, [this](std::size_t at) { return rows_[at]->GetCode().empty(); });
  const auto matchKey = [](const IWorkItem& row) { return row.GetKey(ItemKey::Match); };
  return ScanForTwins(scanned, KeysOf(rows_, matchKey), kCodeRepeat);
}

int CCheckCodeStandard::CheckBillRepeat(const RowList& items) {
  CTextArray billKeys;
  TextView heading;
  for (std::size_t at = 0; at < rows_.size(); ++at) {
    const IWorkItem& row = *rows_[at];
    // The key is built before the heading is updated, so a heading is keyed under the one before
    // it. An item "x" under each of two headings named "A" makes one failure.
    billKeys.push_back(Concat(heading, kKeySeparator, row.GetName()));
    if (listed_[at] && !IsBillItem(row)) heading = row.GetName();
  }
  return ScanForTwins(ListedPositionsOf(items), billKeys, kBillRepeat);
}

int CCheckCodeStandard::CheckFeeName(const RowList& items) {
  const auto name = [](const IWorkItem& row) { return row.GetName(); };
  return ScanForTwins(ListedPositionsOf(items), KeysOf(rows_, name), kFeeName);
}

int CCheckCodeStandard::CheckMaterialName(const CheckedReport& report, const RowList& items) {
  // A row with nothing but a name is no one's twin, yet may find its own.
  Positions scanned = PositionsOf(items);
  std::erase_if(scanned, [this](std::size_t at) {
    return rows_[at]->IsExcluded() || rows_[at]->GetMaterialCode().empty();
  });
  return ScanForTwins(scanned, MaterialKeysOf(rows_, report), kMaterialName);
}

CCheckCodeStandard::Positions CCheckCodeStandard::PositionsOf(const RowList& rows) const {
  Positions positions;
  positions.reserve(rows.size());
  // The search goes on from the last hit, so one pass finds all the rows. They must be rows of the
  // loaded table, in its order and without duplicates, or the search ends with no position to step
  // past.
  auto next = rows_.begin();
  for (const IWorkItem* row : rows) {
    next = std::find(next, rows_.end(), row);
    positions.push_back(static_cast<std::size_t>(next++ - rows_.begin()));
  }
  return positions;
}

CCheckCodeStandard::Positions CCheckCodeStandard::ListedPositionsOf(const RowList& rows) const {
  Positions positions = PositionsOf(rows);
  std::erase_if(positions, [this](std::size_t at) { return !listed_[at]; });
  return positions;
}

int CCheckCodeStandard::ScanForTwins(const Positions& scanned, const CTextArray& rowKeys,
                                     TextView checkKey) {
  const CCriticalSectionSync guard(lock_);
  struct Group {
    int pending = 0;  // Its listed rows, until the first scan reaches it.
    bool repeated = false;
  };
  // The map's keys are views into `rowKeys`. Pointers to its groups may be kept, because an
  // unordered_map does not move its elements when it grows.
  std::unordered_map<TextView, Group> groups(rows_.size());
  std::vector<Group*> groupAt(rows_.size());
  for (std::size_t at = 0; at < rows_.size(); ++at) {
    groupAt[at] = &groups[rowKeys[at]];
    if (listed_[at]) ++groupAt[at]->pending;
  }

  int failures = 0;
  for (const std::size_t at : scanned) {
    // The first scanned row of a group takes the whole count and leaves 0, so a group fails at
    // most once. Three equal listed rows give 3 - 1 = 2 twins, then 0 - 1 = -1 for the next. An
    // unlisted row was never counted and takes nothing off, so a single listed twin is enough: 1 -
    // 0 = 1.
    const int twins = std::exchange(groupAt[at]->pending, 0) - (listed_[at] ? 1 : 0);
    if (twins <= 0) continue;
    groupAt[at]->repeated = true;
    Mark(*rows_[at], eQuanCheckType::Field, checkKey);
    ++failures;
  }
  // A second pass, because twins may stand above the row that found them or not have been scanned.
  // An unlisted finder has its mark from the scan already.
  for (std::size_t at = 0; at < rows_.size(); ++at) {
    if (listed_[at] && groupAt[at]->repeated) Mark(*rows_[at], eQuanCheckType::Field, checkKey);
  }
  return failures;
}

}  // namespace zentrix
