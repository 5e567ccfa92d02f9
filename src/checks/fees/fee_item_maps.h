#pragma once

#include <array>
#include <vector>

#include "checks/fees/fee_sections.h"
#include "checks/fees/fee_table.h"

namespace zentrix {

// A fee item's row; by default, none.
struct tagFEEITEMVAL {
  int index = -1;
  IWorkItem* row = nullptr;

  explicit operator bool() const { return row != nullptr; }
  // Empty without a row.
  TextView Value(TextView field) const { return row ? TextView(row->GetField(field)) : TextView(); }
};

// The fee items of one part of the works, by their normalised names.
struct FeePart {
  tagFEEITEMVAL Find(TextView name) const;
  std::vector<tagFEEITEMVAL> InRowOrder() const;
  // Whether this part's bill of the given unit has items.
  bool HasBill(IProject& project, TextView unitKey) const;

  eProjectItemType type;
  TextView prefix;           // What messages put before an item's name.
  bool hasData = false;      // Whether its items are to be checked.
  bool unitHasData = false;  // The same, as far as the unit's own bills tell.
  TextMap<tagFEEITEMVAL> items;
};

// A table's rows, sorted into the building, the installation and the undivided part. Of rows with
// one name in one part the last counts, and not even that one if the user has excluded it.
class FeeItemMaps {
 public:
  using Parts = std::array<FeePart, 3>;

  // Also notes each row's part in its field "jzantype". A table that says nothing of its unit's
  // bills takes that from the maps of its `reference`, which may be null.
  explicit FeeItemMaps(const FeeTable& table, const FeeItemMaps* reference = nullptr);

  const Parts& GetParts() const { return parts_; }
  // Whether the table has all its rows in one part's map, as a table without sections has, and
  // lists the item there. Such a row serves every part: no part lacks the item.
  bool ListsOnce(TextView name) const;

 private:
  FeePart& Building() { return parts_[0]; }
  FeePart& Installation() { return parts_[1]; }
  FeePart& Undivided() { return parts_[2]; }

  void FindPartsWithData(const FeeTable& table, const FeeItemMaps* reference);
  void BuildFeeItemMaps(const FeeTable& table);
  void SplitFeeSections(const FeeTable& table, const FeeHeadings& headings);
  void MarkParts();
  void DropExcludedRows();

  Parts parts_{{{eProjectItemType::Building, kBuildingPrefix},
                {eProjectItemType::Installation, kInstallationPrefix},
                {eProjectItemType::Undivided, {}}}};
  bool listsItemsOnce_ = false;  // All rows stand in one part's map.
};

// A line that links the rows of a normalised name, in the last part where either side has it.
tagLOGICERROR FindFeeRows(TextView name, const FeeItemMaps& reference, const FeeItemMaps& checked);

}  // namespace zentrix
