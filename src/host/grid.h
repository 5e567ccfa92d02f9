// The grids that the host shows: their columns, which it chooses, and their rows, which the plug-in
// builds and hands over.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/text.h"

class IWorkItem;

// How a builder takes its tables and columns. The checks show one table; the other kinds set a
// unit's table against the tender's.
enum class BuilderKind {
  TenderCheck = 0,
  UnitCheck = 1,
  Compare = 2,
  Analysis = 3,
  Material = 4,
  OtherCompare = 5,
  PriceLogicCheck = 6,
};

struct tagGRIDCOLUMN {
  CString key;  // A field such as "招标.comprice", a formula over such keys, or mark::kColumn.
  CString header;
  CString caption;  // Names the bidder in the result tree.
};

struct CGridColumnSet {
  std::vector<tagGRIDCOLUMN> columns;
  CString gridName;  // Chooses the rules of the view.
};

// The host shows a cell marked when its flag is kFlagged.
inline constexpr bool kNormal = true;
inline constexpr bool kFlagged = false;

struct CQuanCell {
  CString text;
  bool flag = kNormal;
};

class CQuanRow {
 public:
  explicit CQuanRow(IWorkItem* sourceItem = nullptr) : sourceItem_(sourceItem) {}

  // Empty when the row has no such cell; none is made.
  const CString& GetText(TextView column) const {
    static const CString kNoText;
    const auto found = cells_.find(column);
    return found == cells_.end() ? kNoText : found->second.text;
  }
  void SetCell(TextView column, CString text, bool flag) { Cell(column) = {std::move(text), flag}; }
  // Makes an empty, normal cell when the row has none.
  bool& CellFlag(TextView column) { return Cell(column).flag; }
  const TextMap<CQuanCell>& GetCells() const { return cells_; }

  // False for a row that differs, is unmatched or failed a check.
  bool& NormalFlag() { return normal_; }
  bool NormalFlag() const { return normal_; }
  // The row takes part in the analysis.
  bool& AnalysisFlag() { return analysed_; }
  bool AnalysisFlag() const { return analysed_; }
  bool& BillItemFlag() { return billItem_; }
  bool BillItemFlag() const { return billItem_; }

  // The item that the row was made from and the bid item matched to it; borrowed, or null.
  IWorkItem* GetSourceItem() const { return sourceItem_; }
  void SetSourceItem(IWorkItem* item) { sourceItem_ = item; }
  IWorkItem* GetMatchedItem() const { return matchedItem_; }
  void SetMatchedItem(IWorkItem* item) { matchedItem_ = item; }

 private:
  CQuanCell& Cell(TextView column) {
    const auto found = cells_.find(column);
    return found != cells_.end() ? found->second : cells_[CString(column)];
  }

  bool normal_ = true;
  TextMap<CQuanCell> cells_;
  bool analysed_ = false;
  bool billItem_ = false;
  IWorkItem* sourceItem_ = nullptr;
  IWorkItem* matchedItem_ = nullptr;
};

// The rows behind a grid. It owns them, and a row keeps its address.
class IQuanInfoList {
 public:
  virtual ~IQuanInfoList() = default;

  virtual int GetCount() const = 0;
  // Null outside the list.
  virtual CQuanRow* GetAt(int index) const = 0;
  // `index` runs from 0 to GetCount().
  virtual void InsertAt(int index, std::unique_ptr<CQuanRow> row) = 0;
  virtual void EndUpdate() = 0;
};
