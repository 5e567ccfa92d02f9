// The host's tables and their rows. The plug-in borrows both for the length of a call.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/check_records.h"
#include "host/names.h"
#include "host/text.h"

class IQuantityMgr;

enum class ItemType {
  Unknown = 0,
  Bill = 1,
  Heading = 2,
  Unchecked = 3,  // Taken out of the checks; in a fee table, a rate row.
  Detail = 4,     // Checked like a bill item.
  Measure = 5,
  Remark = 6,
};

// Also the kind of the data in a table's rows.
enum class TableKind { Bill = 1, Material = 2, Fee = 3 };

enum class ItemKey {
  // The code, else the name, else the order. A subtotal row appends its heading's code; a material
  // is "name#?#type".
  Match = 0,
  CodeAndName = 1,  // "code#?#name".
};

// How a bill item matches the bill libraries.
struct tagKUMATCH {
  static constexpr TextView kFullMatch = L"清单全匹配";
  static constexpr TextView kCodeMatch = L"清单匹配";

  // The fields "code", "name", "unit" and "kuname" of one library bill.
  using Candidate = std::map<CString, CString>;

  CString status;
  CString itemName;
  CTextArray differingFields;
  std::vector<Candidate> candidates;  // From the library of the project's style.
  std::map<CString, std::unique_ptr<tagKUMATCH>> libraries;  // Hold candidates only.
};

// A row of a table. Numbers travel as texts.
class IWorkItem {
 public:
  virtual ~IWorkItem() = default;

  // Empty for an unknown field. The reference stays valid while other fields are read or set.
  virtual const CString& GetField(TextView name) const = 0;
  virtual void SetField(TextView name, CString text) = 0;
  virtual CString GetKey(ItemKey key) const = 0;
  virtual CString GetKeyBillKey() const = 0;
  virtual CString GetKeyBillName() const = 0;

  virtual const CString& GetOrder() const = 0;
  virtual const CString& GetCode() const = 0;
  virtual const CString& GetName() const = 0;
  virtual const CString& GetCharacter() const = 0;
  virtual const CString& GetUnit() const = 0;
  virtual const CString& GetAmount() const = 0;
  virtual const CString& GetComPrice() const = 0;
  virtual const CString& GetTotalPrice() const = 0;
  const CString& GetAvePrice() const { return GetField(field::kAvePrice); }
  const CString& GetHSAvePrice() const { return GetField(field::kHSAvePrice); }
  const CString& GetPrjContent() const { return GetField(field::kContent); }
  const CString& GetRemark() const { return GetField(field::kRemark); }
  // Despite their names, a material's name and its type.
  const CString& GetMaterialCode() const { return GetField(field::kMaterialName); }
  const CString& GetMaterialName() const { return GetField(field::kMaterialType); }

  virtual ItemType GetItemType() const = 0;
  virtual void SetItemType(ItemType type) = 0;
  virtual TableKind GetDataKind() const = 0;
  // Whether the user has taken the row out of the evaluation.
  virtual bool IsExcluded() const = 0;
  virtual IQuantityMgr& GetQuantityMgr() const = 0;

  // Marks the row as having failed a check. `checkType` is a text of eQuanCheckTypeToText. A mark
  // is kept once, however often it is set.
  virtual void SetError(TextView checkType, TextView key) = 0;
  virtual bool HasError(TextView checkType, TextView key) const = 0;
  // The keys of all marks, in the order set.
  virtual CTextArray GetErrorKeys() const = 0;
  virtual void SetErrorNote(TextView key, TextView name, TextView value) = 0;
  virtual CString GetErrorNote(TextView key, TextView name) const = 0;

  virtual void SetHighlight(bool highlighted) = 0;
  // Comes before a change that the host has to save.
  virtual void MarkModified() = 0;
  virtual tagKUMATCH& GetLibraryMatch() = 0;
};

// The host reads every row through either name with the same operations.
using IItem = IWorkItem;

enum class TableState { Unchecked = 0 };
enum class CompareMode { Compared = 1 };
enum class ResultKind { Comparison = 0, Check = 1 };

// A table. Its lookups and totals come from indexes, which follow every change to its rows; a
// lookup after a change of structure, item type, key or total price costs one pass over the table.
class IQuantityMgr {
 public:
  virtual ~IQuantityMgr() = default;

  virtual const CString& GetName() const = 0;
  virtual const CString& GetUnitKey() const = 0;
  virtual TableKind GetTableKind() const = 0;
  // True for the tables of a bid and of the price limit.
  virtual bool IsSecondSide() const = 0;
  virtual bool IsMaterialKind() const = 0;
  virtual bool IsSummaryKind() const = 0;
  virtual bool IsPartKind() const = 0;

  virtual int GetCount() const = 0;
  // Null outside the table, and only there.
  virtual IItem* GetAt(int index) const = 0;
  // The index of the row's parent heading, not its own; -1 when it has none or is not in the table.
  virtual int IndexOf(const IItem& item) const = 0;
  // The first row with this ItemKey::Match, or null.
  virtual IWorkItem* FindItemByKey(TextView key) const = 0;
  // The first row with this name (without white space), else with this order, or null.
  virtual IWorkItem* FindNormItem(TextView key) const = 0;
  // The index of the total row, or -1.
  virtual int GetTotalIndex() const = 0;
  // What the table's rows are shares of: in a bill table, the sum of its bill items.
  virtual double GetTotalValue() const = 0;
  // The number of bill items.
  virtual int GetSummarySource() const = 0;

  // Empties the table.
  virtual void BeginImport() = 0;
  // The flag that says whether the table holds imported data.
  virtual bool& SetImported() = 0;
  // Makes an empty row, which the table owns.
  virtual IWorkItem& InsertItem(int index) = 0;
  // Releases the row.
  virtual void RemoveAt(int index) = 0;

  // Drops the marks and lines of earlier checks.
  virtual void SetState(TableState state) = 0;
  // Drops the marks and lines of earlier comparisons.
  virtual void SetCompareMode(CompareMode mode) = 0;
  // Both drop the comparison marks and field::kBestMatch, and free no row.
  virtual void ResetMarks() = 0;
  virtual void Reload() = 0;
  // Both ready the table for lookups.
  virtual void LoadItems() = 0;
  virtual void PrepareCompare() = 0;

  // The result entry of a configured item, by its key or by its key and display text. It stays in
  // place until results of its kind are dropped. Null when the host keeps none.
  virtual tagCHECKITEMRESULT* FindItemByName(TextView key, ResultKind kind) = 0;
  virtual tagCHECKITEMRESULT* FindItem2(TextView key, TextView displayText, ResultKind kind) = 0;
  // Those same entries, in the order made.
  virtual std::vector<tagCHECKITEMRESULT*> GetItemList(ResultKind kind) = 0;
};
