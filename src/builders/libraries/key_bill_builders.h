// Key bills are the tender's items that the key-bill library of their trade lists.
#pragma once

#include <vector>

#include "builders/core/builder.h"
#include "frame/rows.h"

namespace zentrix {

// What both views share: the tender's table is the main table, and the library the compare table.
class KeyBillBuilder : public CQuanInfoBuilder {
 public:
  KeyBillBuilder(IProject& project, IQuanInfoList& output)
      : CQuanInfoBuilder(project, nullptr, output) {}

  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;

 protected:
  // In table order; none without the library.
  RowList FindKeyBills() const;
  ColumnFields ReferenceColumns() const;
};

// Lists the key bills beside the library's entries of their name, one row for each entry.
class CkeyBillInfoBuilder : public KeyBillBuilder {
 public:
  using KeyBillBuilder::KeyBillBuilder;

  // Takes the caller's columns.
  void LoadColumns(BuilderKind kind, const CGridColumnSet* columns) override;
  void BuildInfo(TextView unitKey, TextView tableName) override;

 private:
  void MatchKeyBillItems(CQuanRow& keyBillRow, const RowList& entries, const ColumnFields& columns);
};

// Lists the key bills with every bidder's values, and flags those far from the reference price.
class CkeyBillCmpBuilder : public KeyBillBuilder {
 public:
  using KeyBillBuilder::KeyBillBuilder;

  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;
  void BuildInfo(TextView unitKey, TextView tableName) override;

 private:
  // By key-bill key, every row of the key in table order.
  using RowMap = TextMap<std::vector<CQuanRow*>>;

  RowMap AddReferenceRows();
  // The i-th item of a key fills the i-th row of that key; an item beyond them has no row.
  void MatchBidItems(const IQuantityMgr* table, const RowMap& rows, TextView bidder);
  ColumnFields ValueColumnsOf(TextView bidder) const;
};

}  // namespace zentrix
