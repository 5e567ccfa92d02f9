// What the keys of a grid's columns mean. A builder reads them once, not once per row.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "host/grid.h"
#include "host/quantities.h"

namespace zentrix {

// The reference side of a grid and the compared side. A bidder's name begins with kBid, too.
namespace side {
inline constexpr wchar_t kTender[] = L"招标";
inline constexpr wchar_t kBid[] = L"投标";
inline constexpr wchar_t kTenderPrefix[] = L"招标.";
inline constexpr wchar_t kBidPrefix[] = L"投标.";
}  // namespace side

namespace column_key {
inline constexpr wchar_t kTenderOrder[] = L"招标.order";
inline constexpr wchar_t kTenderCode[] = L"招标.code";
inline constexpr wchar_t kTenderName[] = L"招标.name";
inline constexpr wchar_t kTenderComPrice[] = L"招标.comprice";
inline constexpr wchar_t kTenderTotalPrice[] = L"招标.totalprice";
inline constexpr wchar_t kTenderFeeRatio[] = L"招标.fee_ratio";
inline constexpr wchar_t kTenderClarification[] = L"招标.claryflag";
inline constexpr wchar_t kBidTotalPrice[] = L"投标.totalprice";
}  // namespace column_key

// The columns before this one hold a row's mark and number, and never a bidder's value.
inline constexpr std::size_t kFirstValueColumn = 2;

// Empty when the set has no more than `first` columns.
std::span<const tagGRIDCOLUMN> ColumnsFrom(const CGridColumnSet& columns, std::size_t first);

// A column and the field of an item that it shows.
struct CColumnFieldPair {
  CString column;
  CString field;
};
using ColumnFields = std::vector<CColumnFieldPair>;

// Every column, showing the field that its whole key names.
ColumnFields AllColumns(const CGridColumnSet& columns);

// The columns from `first` on whose key contains one of `parts`. Each shows the field that its key
// names once `prefix` is removed.
ColumnFields ColumnsContaining(const CGridColumnSet& columns, std::initializer_list<TextView> parts,
                               TextView prefix, std::size_t first = 0);

// Writes the item's fields as normal cells.
void ShowFields(CQuanRow& row, const IWorkItem& item, const ColumnFields& columns);

// The same, except that the fee ratio is worked out, and shown for bill items only.
void ShowReferenceValues(CQuanRow& row, const IWorkItem& item, const ColumnFields& columns);

// A column that shows a bidder's value, or sets it against the reference's.
struct BidColumn {
  enum class Kind {
    Value,       // 投标人1.x
    Difference,  // 招标.x-投标人1.x
    Percentage,  // (招标.x-投标人1.x)/招标.x
    Other,       // Names the bidder further on, in no formula that is known.
  };

  Kind kind = Kind::Other;
  CString key;
  CString header;
  CString field;         // The bidder's x.
  CString referenceKey;  // The column that holds the reference's x.
  CString bidKey;        // The column that holds the bidder's x.
};
using BidColumns = std::vector<BidColumn>;

// What the keys of a bidder's columns hold: its name and a point. A grid with one bidder leaves it
// unnamed, and has side::kBidPrefix.
CString BidderPrefix(TextView bidder);

// The bidder's columns from kFirstValueColumn on. An unnamed bidder has all that name the bid side.
BidColumns ParseBidColumns(const CGridColumnSet& columns, TextView bidder);

}  // namespace zentrix
