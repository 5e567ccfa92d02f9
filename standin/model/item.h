#pragma once

#include <array>
#include <forward_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "host/quantities.h"

namespace standin {

class Table;

// A row. A project holds hundreds of thousands, so only the fields of a plain bill item have a
// place of their own, and what few rows carry is allocated when first needed.
class Item final : public IWorkItem {
 public:
  explicit Item(Table& table) : table_(&table) {}

  const CString& GetField(TextView name) const override;
  void SetField(TextView name, CString text) override;
  CString GetKey(ItemKey key) const override;
  // A key-bill library lists names without codes, so its keys are names.
  CString GetKeyBillKey() const override { return GetCode().empty() ? GetName() : GetCode(); }
  CString GetKeyBillName() const override { return GetName(); }

  const CString& GetOrder() const override { return common_[kOrder]; }
  const CString& GetCode() const override { return common_[kCode]; }
  const CString& GetName() const override { return common_[kName]; }
  const CString& GetCharacter() const override { return common_[kCharacter]; }
  const CString& GetUnit() const override { return common_[kUnit]; }
  const CString& GetAmount() const override { return common_[kAmount]; }
  const CString& GetComPrice() const override { return common_[kComPrice]; }
  const CString& GetTotalPrice() const override { return common_[kTotalPrice]; }

  ItemType GetItemType() const override { return type_; }
  void SetItemType(ItemType type) override;
  TableKind GetDataKind() const override;
  bool IsExcluded() const override { return excluded_; }
  void SetExcluded(bool excluded) { excluded_ = excluded; }
  IQuantityMgr& GetQuantityMgr() const override;

  void SetError(TextView checkType, TextView key) override;
  bool HasError(TextView checkType, TextView key) const override;
  CTextArray GetErrorKeys() const override;
  void SetErrorNote(TextView key, TextView name, TextView value) override;
  CString GetErrorNote(TextView key, TextView name) const override;
  void DropMarks(ResultKind kind);

  void SetHighlight(bool highlighted) override { highlighted_ = highlighted; }
  bool IsHighlighted() const { return highlighted_; }
  void MarkModified() override { modified_ = true; }
  bool IsModified() const { return modified_; }
  tagKUMATCH& GetLibraryMatch() override { return EnsureFindings().libraryMatch; }

 private:
  enum Slot { kOrder, kCode, kName, kCharacter, kUnit, kAmount, kComPrice, kTotalPrice, kSlots };

  struct Mark {
    CString checkType;
    CString key;
  };

  struct Findings {
    std::vector<Mark> marks;
    std::map<std::pair<CString, CString>, CString> notes;  // By the mark's key and the note's name.
    tagKUMATCH libraryMatch;
  };

  static Slot SlotOf(TextView name);
  CString& FieldFor(TextView name);
  CString MatchKey() const;
  Findings& EnsureFindings();

  // What every pass over a table reads comes first, to share a cache line.
  Table* table_;
  std::unique_ptr<Findings> findings_;
  ItemType type_ = ItemType::Unknown;
  bool excluded_ = false;
  bool highlighted_ = false;
  bool modified_ = false;
  std::array<CString, kSlots> common_;
  std::forward_list<std::pair<TextView, CString>> others_;  // The table holds the names.
};

}  // namespace standin
