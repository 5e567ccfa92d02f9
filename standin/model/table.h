#pragma once

#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/quantities.h"
#include "host/text_index.h"
#include "model/item.h"

namespace standin {

struct TableTraits {
  TableKind kind = TableKind::Bill;
  bool materialKind = false;
  bool summaryKind = false;
  bool partKind = false;
};

bool IsSubtotalRow(const IWorkItem& row);
bool IsTotalRow(const IWorkItem& row);

class Table final : public IQuantityMgr {
 public:
  Table(TextView unitKey, TextView name, TableTraits traits)
      : unitKey_(unitKey), name_(name), traits_(traits) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const CString& GetName() const override { return name_; }
  const CString& GetUnitKey() const override { return unitKey_; }
  TableKind GetTableKind() const override { return traits_.kind; }
  bool IsSecondSide() const override { return unitKey_ != unit_key::kTender; }
  bool IsMaterialKind() const override { return traits_.materialKind; }
  bool IsSummaryKind() const override { return traits_.summaryKind; }
  bool IsPartKind() const override { return traits_.partKind; }

  int GetCount() const override { return static_cast<int>(rows_.size()); }
  Item* GetAt(int index) const override;
  int IndexOf(const IItem& item) const override;
  IWorkItem* FindItemByKey(TextView key) const override;
  IWorkItem* FindNormItem(TextView key) const override;
  int GetTotalIndex() const override { return Totals().totalRow; }
  double GetTotalValue() const override;
  int GetSummarySource() const override { return Totals().billItems; }

  void BeginImport() override;
  bool& SetImported() override { return imported_; }
  Item& InsertItem(int index) override;
  void RemoveAt(int index) override;

  void SetState(TableState /*state*/) override { DropResults(ResultKind::Check); }
  void SetCompareMode(CompareMode /*mode*/) override { DropResults(ResultKind::Comparison); }
  void ResetMarks() override;
  void Reload() override { ResetMarks(); }
  // Each index is built by the first lookup that needs it.
  void LoadItems() override {}
  void PrepareCompare() override {}

  tagCHECKITEMRESULT* FindItemByName(TextView key, ResultKind kind) override;
  tagCHECKITEMRESULT* FindItem2(TextView key, TextView displayText, ResultKind kind) override;
  std::vector<tagCHECKITEMRESULT*> GetItemList(ResultKind kind) override;

 private:
  friend class Item;

  struct TotalsIndex {
    int totalRow = -1;
    int billItems = 0;
    double billSum = 0;
  };

  TextView KeepFieldName(TextView name);
  void FieldChanged(TextView name);
  void StructureChanged();
  const TotalsIndex& Totals() const;
  std::list<tagCHECKITEMRESULT>& Results(ResultKind kind);
  void DropResults(ResultKind kind);

  CString unitKey_;
  CString name_;
  TableTraits traits_;
  bool imported_ = false;
  TextSet fieldNames_;
  std::vector<std::unique_ptr<Item>> rows_;
  std::list<tagCHECKITEMRESULT> checkResults_;
  std::list<tagCHECKITEMRESULT> comparisonResults_;

  mutable std::optional<std::unordered_map<const IItem*, int>> parents_;
  mutable std::optional<TextIndex<Item*>> byKey_;
  mutable std::optional<TextIndex<Item*>> byNameOrOrder_;
  mutable std::optional<TotalsIndex> totals_;
};

}  // namespace standin
