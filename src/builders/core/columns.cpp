/*
 * Turns the keys of grid columns into lists of columns and fields, and writes an item's values
 * through such lists. ColumnsFrom supplies the range that the filters walk, the resulting pairs
 * drive ShowFields and ShowReferenceValues, and ParseBidColumns passes the keys of one bidder on
 * to ParseBidColumn. Nothing is kept between calls, so a list can serve as many rows as the caller
 * has.
 */
#include "builders/core/columns.h"

#include <algorithm>

#include "builders/core/deviations.h"
#include "frame/rows.h"
#include "host/foundation.h"

namespace zentrix {
namespace {

// The prefix test comes first, so a key that starts on the bid side stays a Value even if it holds
// a minus or a slash. With prefix "投标人1.", the key "投标人1.x" gives the field "x" and the reference
// key "招标.x". A key that fits no branch keeps empty operand keys and so an empty field.
BidColumn ParseBidColumn(const tagGRIDCOLUMN& source, TextView prefix) {
  const CString& key = source.key;
  BidColumn column{.key = key, .header = source.header};
  const std::size_t minus = key.find(L'-');
  const std::size_t slash = key.find(L'/');
  if (key.starts_with(side::kBid)) {
    column.kind = BidColumn::Kind::Value;
    column.bidKey = key;
    column.referenceKey = side::kTenderPrefix + RemoveAll(key, prefix);
  } else if (minus != CString::npos && slash == CString::npos) {
    column.kind = BidColumn::Kind::Difference;
    column.bidKey = key.substr(minus + 1);
    column.referenceKey = key.substr(0, minus);
  } else if (minus != CString::npos) {
    // The bidder's operand ends before the bracket that precedes the slash.
    column.kind = BidColumn::Kind::Percentage;
    // In "(招标.x-投标人1.x)/招标.x" the minus is at 5 and the slash at 13, so six characters from 6 on
    // give "投标人1.x". The max keeps the unsigned length from wrapping when the slash stands before
    // the minus or right after it.
    column.bidKey = key.substr(minus + 1, std::max(slash, minus + 2) - minus - 2);
    column.referenceKey = key.substr(slash + 1);
  }
  column.field = RemoveAll(column.bidKey, prefix);
  return column;
}

}  // namespace

std::span<const tagGRIDCOLUMN> ColumnsFrom(const CGridColumnSet& columns, std::size_t first) {
  // subspan is undefined for an offset beyond the size, hence the min. The span points into the
  // set, which must outlive it.
  return std::span(columns.columns).subspan(std::min(first, columns.columns.size()));
}

ColumnFields AllColumns(const CGridColumnSet& columns) {
  ColumnFields fields;
  for (const tagGRIDCOLUMN& column : columns.columns) fields.push_back({column.key, column.key});
  return fields;
}

ColumnFields ColumnsContaining(const CGridColumnSet& columns, std::initializer_list<TextView> parts,
                               TextView prefix, std::size_t first) {
  ColumnFields fields;
  for (const tagGRIDCOLUMN& column : ColumnsFrom(columns, first)) {
    if (ContainsAny(column.key, parts))
      fields.push_back({column.key, RemoveAll(column.key, prefix)});
  }
  return fields;
}

void ShowFields(CQuanRow& row, const IWorkItem& item, const ColumnFields& columns) {
  for (const auto& [column, fieldName] : columns)
    row.SetCell(column, item.GetField(fieldName), kNormal);
}

void ShowReferenceValues(CQuanRow& row, const IWorkItem& item, const ColumnFields& columns) {
  for (const auto& [column, fieldName] : columns) {
    if (fieldName != field::kFeeRatio) {
      row.SetCell(column, item.GetField(fieldName), kNormal);
    } else if (IsBillItem(item)) {
      row.SetCell(column, CStringToolkit::DblToStr(CalcFeeRatio(item)), kNormal);
    }
  }
}

CString BidderPrefix(TextView bidder) {
  return bidder.empty() ? CString(side::kBidPrefix) : Concat(bidder, L".");
}

BidColumns ParseBidColumns(const CGridColumnSet& columns, TextView bidder) {
  const CString prefix = BidderPrefix(bidder);
  BidColumns parsed;
  for (const tagGRIDCOLUMN& column : ColumnsFrom(columns, kFirstValueColumn)) {
    // The point in the prefix keeps "投标人1" from also taking the columns of "投标人10".
    if (Contains(column.key, side::kBid) && (bidder.empty() || Contains(column.key, prefix))) {
      parsed.push_back(ParseBidColumn(column, prefix));
    }
  }
  return parsed;
}

}  // namespace zentrix
