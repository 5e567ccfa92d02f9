// The rule by which a bid's lines find their counterparts among another table's rows, written as
// plainly as it can be said, so that the views can be held to it: the n-th line of a key within
// its section goes to the n-th row of that key within that section.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "frame/settings.h"
#include "host/names.h"
#include "host/quantities.h"
#include "host/regional_rules.h"
#include "host/toolkit.h"
#include "support/test_host.h"

namespace zentrix::test {

// A row that some view shows: a bill item, unless a bill's row holds nothing that names it; the
// tender's such row has no row in a view, and neither has the bid's.
inline bool IsShownItem(const IWorkItem& item) {
  if (item.GetItemType() != ItemType::Bill) return false;
  return item.GetQuantityMgr().GetTableKind() != TableKind::Bill || !item.GetCode().empty() ||
         !item.GetName().empty() || !item.GetCharacter().empty();
}

// Where a line stands: the section it pairs within, and its key there.
struct Standing {
  CString section;
  CString key;
};

// A fee table's heading is numbered in words (一, 二, …), its lines in figures.
inline bool IsFeeHeading(const IWorkItem& item) {
  const CString& order = item.GetOrder();
  return item.GetItemType() == ItemType::Heading ||
         (!order.empty() && order.find_first_not_of(L"一二三四五六七八九十") == CString::npos);
}

// The sections of a fee table are the rows under a heading, paired by the heading's name, and the
// rows that a 小计 closes, paired in their order. A heading pairs with a heading of its name.
inline std::vector<std::optional<Standing>> FeeStandingsOf(const IQuantityMgr& table) {
  std::vector<std::optional<Standing>> standings(table.GetCount());
  int unnamed = 0;
  CString section = L"#0";
  for (int i = 0; i < table.GetCount(); ++i) {
    const IWorkItem& item = *table.GetAt(i);
    const CString name = CCommToolkit::FilterSpecialChar(item.GetName());
    if (IsFeeHeading(item)) section = Concat(L"heading ", name);
    if (!IsShownItem(item)) continue;
    if (IsFeeHeading(item)) {
      standings[i] = Standing{L"headings", name};
      continue;
    }
    standings[i] = Standing{section, name.empty() ? item.GetOrder() : name};
    if (name.starts_with(row_name::kSubtotal)) section = Concat(L"#", std::to_wstring(++unnamed));
  }
  return standings;
}

// Owner materials stand in the groups of their headings where the edition keeps them apart.
inline bool GroupsMaterials(const IQuantityMgr& table) {
  using namespace table_name;
  return MergesOwnerMaterials(CurrentEdition()) &&
         IsOneOf(table.GetName(), {kOwnerPurchases, kOwnerPurchasesMerged, kOwnerParts,
                                   kIndustryOwnerPurchasesMerged});
}

inline CString GroupOf(const IQuantityMgr& table, int position) {
  for (int i = position - 1; i >= 0; --i) {
    const IWorkItem& item = *table.GetAt(i);
    if (item.GetItemType() != ItemType::Heading) continue;
    return item.GetMaterialCode().empty() ? item.GetName() : item.GetMaterialCode();
  }
  return {};
}

// Bills pair by their key over the whole table, materials within their group where it has any.
inline std::vector<std::optional<Standing>> ItemStandingsOf(const IQuantityMgr& table) {
  std::vector<std::optional<Standing>> standings(table.GetCount());
  const bool grouped = GroupsMaterials(table);
  for (int i = 0; i < table.GetCount(); ++i) {
    const IWorkItem& item = *table.GetAt(i);
    if (!IsShownItem(item)) continue;
    standings[i] = Standing{grouped ? GroupOf(table, i) : CString(), item.GetKey(ItemKey::Match)};
  }
  return standings;
}

inline std::vector<std::optional<Standing>> StandingsOf(const IQuantityMgr& table) {
  return table.GetTableKind() == TableKind::Fee ? FeeStandingsOf(table) : ItemStandingsOf(table);
}

// Owner materials, and the supplies of the owner, add a bid's further repeats of a material up
// on the last row of its place, where the whole material is the same as the row's.
inline bool MergesRepeats(const IQuantityMgr& table) {
  using namespace table_name;
  return GroupsMaterials(table) || IsOneOf(table.GetName(), {kOwnerMaterials, kOwnerEquipment});
}

inline bool IsSameMaterial(const IWorkItem& one, const IWorkItem& other) {
  return std::ranges::all_of(
      std::initializer_list<TextView>{field::kMaterialName, field::kMaterialType, field::kUnit,
                                      field::kAvePrice},
      [&](TextView name) { return Trim(one.GetField(name)) == Trim(other.GetField(name)); });
}

// For each row of `baseline`, the positions in `bid` of the lines that it shows: the line that
// pairs with it, and the repeats that add up on it; none for a row whose counterpart the bid
// lacks. A material whose group has no row of its key takes the next row of the key in table
// order.
inline std::vector<std::vector<int>> CounterpartsIn(const IQuantityMgr& baseline,
                                                    const IQuantityMgr& bid) {
  using Place = std::pair<CString, CString>;
  std::map<Place, std::vector<int>> rowsAt;
  std::map<CString, std::vector<int>> rowsOfKey;
  const auto standings = StandingsOf(baseline);
  for (int i = 0; i < baseline.GetCount(); ++i) {
    if (!standings[i]) continue;
    rowsAt[{standings[i]->section, standings[i]->key}].push_back(i);
    rowsOfKey[standings[i]->key].push_back(i);
  }
  const bool fallsBackToOrder = baseline.GetTableKind() == TableKind::Material;
  const bool merges = MergesRepeats(bid);
  std::map<Place, std::size_t> takenAt;
  std::map<CString, std::size_t> takenOfKey;
  std::vector<std::vector<int>> shown(baseline.GetCount());
  const auto take = [&](const std::vector<int>& rows, std::size_t& taken, int line) {
    if (taken < rows.size()) {
      shown[rows[taken++]].push_back(line);
      return;
    }
    std::vector<int>& last = shown[rows.back()];
    if (merges && !last.empty() && IsSameMaterial(*bid.GetAt(last.front()), *bid.GetAt(line))) {
      last.push_back(line);
    }
  };
  const auto lines = StandingsOf(bid);
  for (int j = 0; j < bid.GetCount(); ++j) {
    if (!lines[j]) continue;
    const Place place{lines[j]->section, lines[j]->key};
    if (const auto rows = rowsAt.find(place); rows != rowsAt.end()) {
      take(rows->second, takenAt[place], j);
    } else if (const auto keyRows = rowsOfKey.find(place.second);
               fallsBackToOrder && keyRows != rowsOfKey.end()) {
      take(keyRows->second, takenOfKey[place.second], j);
    }
  }
  return shown;
}

}  // namespace zentrix::test
