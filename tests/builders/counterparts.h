// The rule by which a bid's lines find their counterparts among another table's rows, written as
// plainly as it can be said, so that the views can be held to it: the n-th line of a key within
// its section goes to the n-th row of that key within that section. A fee's section, kind and
// name are what the bid meant, as its fixture wrote them down, whatever numbering, headings and
// spelling the bid wrote them in.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "builders/every_view.h"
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

// What a fee line means, as its fixture wrote it down, and whether the host holds it as a heading.
struct FeeMeaning {
  int section = 0;
  bool isHeading = false;
  CString name;
  bool heldAsHeading = false;
};

inline std::vector<std::optional<FeeMeaning>> FeeMeaningsOf(const IQuantityMgr& table) {
  std::vector<std::optional<FeeMeaning>> meanings(table.GetCount());
  for (int i = 0; i < table.GetCount(); ++i) {
    const IWorkItem& item = *table.GetAt(i);
    const CString& meaning = item.GetField(kMeaning);
    const auto first = meaning.find(L'|');
    const auto second = meaning.find(L'|', first + 1);
    if (first == CString::npos || second == CString::npos) {
      ADD_FAILURE() << "row " << i << " of " << table.GetName() << " says nothing of its meaning";
      continue;
    }
    meanings[i] =
        FeeMeaning{.section = std::stoi(meaning.substr(0, first)),
                   .isHeading = meaning.substr(first + 1, second - first - 1) == L"heading",
                   .name = meaning.substr(second + 1),
                   .heldAsHeading = item.GetItemType() == ItemType::Heading};
  }
  return meanings;
}

// For each row of a fee or summary table, the position in `bid` of the line that it shows, as the
// lines mean them. Each line first takes the first row left of its name and kind, heading or fee,
// within its own section; then a line left over takes such a row of the other kind there; then a
// line still left takes the first row left of its name anywhere. A fee never takes a row that the
// host holds as a heading, nor a line that the host holds as one a fee's row.
inline std::vector<std::vector<int>> FeeCounterpartsIn(const IQuantityMgr& baseline,
                                                       const IQuantityMgr& bid) {
  const auto rows = FeeMeaningsOf(baseline);
  const auto lines = FeeMeaningsOf(bid);
  std::vector<std::vector<int>> shown(baseline.GetCount());
  std::vector<bool> placed(bid.GetCount(), false);
  enum class Pass { OwnKind, OtherKind, Anywhere };
  const auto fits = [](const FeeMeaning& line, const FeeMeaning& row, Pass pass) {
    if (line.name != row.name) return false;
    if ((line.heldAsHeading && !row.isHeading) || (row.heldAsHeading && !line.isHeading)) {
      return false;
    }
    if (pass == Pass::Anywhere) return true;
    return line.section == row.section &&
           (line.isHeading == row.isHeading) == (pass == Pass::OwnKind);
  };
  for (const Pass pass : {Pass::OwnKind, Pass::OtherKind, Pass::Anywhere}) {
    for (int j = 0; j < bid.GetCount(); ++j) {
      if (!lines[j] || placed[j]) continue;
      for (int r = 0; r < baseline.GetCount(); ++r) {
        if (!rows[r] || !shown[r].empty() || !fits(*lines[j], *rows[r], pass)) continue;
        shown[r].push_back(j);
        placed[j] = true;
        break;
      }
    }
  }
  return shown;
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
  if (baseline.GetTableKind() == TableKind::Fee) return FeeCounterpartsIn(baseline, bid);
  using Place = std::pair<CString, CString>;
  std::map<Place, std::vector<int>> rowsAt;
  std::map<CString, std::vector<int>> rowsOfKey;
  const auto standings = ItemStandingsOf(baseline);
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
  const auto lines = ItemStandingsOf(bid);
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
