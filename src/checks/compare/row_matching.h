// Which rows of two tables take part in their comparison, and which answer to each other.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "frame/rows.h"
#include "host/quantities.h"
#include "host/text_index.h"
#include "host/vocabulary.h"

namespace zentrix {

// The bill items of a checked table, in order, without the transport fees of a renovation bill and,
// in the editions that allow them, without the measures that the bidder added.
RowList ComparedRowsOf(const IQuantityMgr& checked, Edition edition);

// The reference row that answers to a checked row.
struct Counterpart {
  IWorkItem* row = nullptr;
  // No row answers because the key is only that of rows taken out of the evaluation, which takes
  // the checked row out of it too.
  bool excluded = false;
  // The row is the only one of its key.
  bool alone = false;
};

// How the rows of a reference key answer to the checked rows of that key.
enum class RepeatedKeys {
  PairInOrder,  // The n-th checked row of a key takes the n-th reference row of that key.
  // So too, but a key's only row answers to every checked row of the key, for the rules of owner's
  // materials to choose among them.
  OnlyRowAnswersAll,
  // As OnlyRowAnswersAll, but the rows of a key of several rows answer in their order within each
  // section, as the owner's tables that keep sections apart tell them.
  OnlyRowAnswersAllSectionsApart,
};

// The rows of each key in table order, which answer to the checked rows of that key in theirs.
class RowsInTurn {
 public:
  // What tells a key's rows apart for a checked row that prefers some of them, as their spelling or
  // their section does. It is asked once for each row of a key that a checked row prefers among.
  using KindOf = std::function<CString(const IWorkItem&)>;

  explicit RowsInTurn(RepeatedKeys repeats = RepeatedKeys::PairInOrder, KindOf kindOf = nullptr)
      : repeats_(repeats), kindOf_(std::move(kindOf)) {}

  void Add(CString key, IWorkItem* row);
  // The key's next row; none without the key or beyond its rows. The row no longer lacks.
  Counterpart Take(TextView key) { return Take(key, nullptr, /*orNext=*/true); }
  // The key's first free row of the kind, where one is given; without one, the key's next row
  // where `orNext`, else none. Either costs a constant time, however many rows the key has.
  Counterpart Take(TextView key, const CString* kind, bool orNext);
  // The rows that no checked row took, key by key, each key's in table order.
  RowList Untaken() const;

 private:
  // The free rows of a kind, in table order, from the first that may be free.
  struct RowsOfKind {
    std::vector<std::size_t> places;
    std::size_t next = 0;
  };

  // Made for a key once a checked row prefers among its rows.
  struct Kinds {
    TextMap<RowsOfKind> byKind;
    std::vector<bool> taken;  // By place.
  };

  // Most keys have one row, which costs no allocation.
  struct Entry {
    std::size_t Count() const { return 1 + later.size(); }
    IWorkItem* At(std::size_t at) const { return at == 0 ? first : later[at - 1]; }
    bool IsTaken(std::size_t at) const { return kinds ? kinds->taken[at] : at < next; }

    IWorkItem* first = nullptr;
    RowList later;
    std::size_t next = 0;  // No row before it is free.
    std::unique_ptr<Kinds> kinds;
  };

  bool AnswersAll(const Entry& entry) const;
  IWorkItem* TakeNext(Entry& entry);
  IWorkItem* TakeFirst(Entry& entry, const CString& kind);
  Kinds& KindsOf(Entry& entry) const;
  static IWorkItem* TakeAt(Entry& entry, std::size_t at);

  RepeatedKeys repeats_;
  KindOf kindOf_;
  TextIndex<Entry> entries_;
};

// The bill items of a reference table by key, without excluded rows and those transport fees.
class ReferenceRows {
 public:
  using RowFilter = std::function<bool(const IWorkItem&)>;

  // `rows` are those of the reference table that may answer, in table order; of them, those that
  // `answers` admits, which are its bill items unless a table pairs other rows too.
  ReferenceRows(const RowList& rows, TextView checkedTableName, Edition edition,
                RepeatedKeys repeats, const RowFilter& answers = IsBillItem);

  // A checked row beyond the reference rows of its key has no counterpart. Where markers are
  // ignored, a code with them and without is one key, whose rows answer first to their own
  // spelling.
  Counterpart Match(const IWorkItem& checkedRow);
  RowList Unmatched() const { return rows_.Untaken(); }

 private:
  bool IsExcludedKey(const CString& key) const;

  bool ignoresMarkers_;
  bool sectionsApart_;
  RowsInTurn rows_;  // Without the markers of codes, where they are ignored.
  TextSet excludedKeys_;
};

}  // namespace zentrix
