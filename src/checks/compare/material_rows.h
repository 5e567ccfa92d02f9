// A table of materials may list one material on several rows, so a row's key alone does not say
// which row answers to the reference.
#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/rows.h"
#include "host/quantities.h"

namespace zentrix {

// Whether the table lists what the owner purchases.
bool IsOwnerMaterialTable(TextView tableName);

// Whether the table tells the rows of one material in different sections apart.
bool KeepsSectionsApart(TextView tableName);

// A material of a table that tells materials apart by their section, by its first row.
struct DistinctMaterial {
  IWorkItem* row = nullptr;
  // The sum of the material's bill items, where that is not the first row's own quantity.
  std::optional<double> mergedAmount;
};

// The materials of each section in order, without headings, unchecked rows and measures. Trims the
// material fields of all rows but headings and unchecked rows in the host's table.
std::vector<DistinctMaterial> CollectDistinctMaterialRows(const IQuantityMgr& table);

// The bill items of a checked table of owner's materials, and which of them are dealt with. Rows
// are of one material when name, type, unit and price agree, in some tables the section too.
class MaterialRows {
 public:
  // Trims the material fields of the rows in the host's table.
  explicit MaterialRows(const IQuantityMgr& table);

  bool IsTaken(const IWorkItem& row) const { return taken_.contains(&row); }

  // Takes every row of this row's material.
  void TakeSameMaterialRows(const IWorkItem& row);

  // Where the row's material has several rows, takes them all and gives the sum of their
  // quantities.
  std::optional<double> MergeSameMaterialRows(const IWorkItem& row);

  // Where several open rows have the reference row's key, sets field::kBestMatch on the closest and
  // on the reference row, and takes the others, handing each to `takeAsNew`. Does so once for a
  // reference row. False when this call chose another row than `row`.
  using NewRowSink = std::function<void(IWorkItem&)>;
  bool ResolveBestMatch(IWorkItem& reference, const IWorkItem& row, const NewRowSink& takeAsNew);

  // Whether the reference row has a best match, and it is not this row.
  static bool IsPassedOver(const IWorkItem& reference, const IWorkItem& row);

 private:
  void TakeOtherCandidates(const IWorkItem& best, const RowList& candidates,
                           const NewRowSink& takeAsNew);

  bool withSection_;
  TextMap<RowList> byMaterial_;
  TextMap<RowList> byItemKey_;  // Sheds taken rows as it is searched.
  std::unordered_set<const IWorkItem*> taken_;
};

// The rows of a reference table of owner's materials that answer to the checked rows: the rows of
// one material answer as one, with the sum of their quantities, as the checked rows are merged.
// Leaves the host's fields as they are.
class ReferenceMaterials {
 public:
  // `withSection`: whether rows of one material in different sections are different materials.
  // `withOtherKinds`: whether a material that no bill item lists answers by the first of its rows
  // of the kinds that CollectDistinctMaterialRows gives, as it does on the checked side.
  ReferenceMaterials(const IQuantityMgr& reference, bool withSection, bool withOtherKinds = false);

  // The table's rows in order, a material of several rows by its first alone.
  const RowList& AnsweringRows() const { return answering_; }

  // Where the material of an answering row has several rows, the sum of their quantities.
  std::optional<double> MergedAmount(const IWorkItem& row) const;

  // Whether the row answers: a bill item, or the row that stands for a material without one.
  bool Answers(const IWorkItem& row) const {
    return IsBillItem(row) || withoutBillItem_.contains(&row);
  }

 private:
  RowList answering_;
  std::unordered_set<const IWorkItem*> withoutBillItem_;
  std::unordered_map<const IWorkItem*, double> merged_;  // By the first row of each material.
};

// Puts a merged quantity into a row for the time of one comparison, and gives the row its own back.
class MergedAmountInPlace {
 public:
  MergedAmountInPlace(IWorkItem& row, std::optional<double> amount);
  ~MergedAmountInPlace();
  MergedAmountInPlace(const MergedAmountInPlace&) = delete;
  MergedAmountInPlace& operator=(const MergedAmountInPlace&) = delete;

 private:
  IWorkItem& row_;
  std::optional<CString> own_;
};

}  // namespace zentrix
