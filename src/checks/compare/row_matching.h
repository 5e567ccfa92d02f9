// Which rows of two tables take part in their comparison, and which answer to each other.
#pragma once

#include <cstddef>
#include <functional>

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
  explicit RowsInTurn(RepeatedKeys repeats = RepeatedKeys::PairInOrder) : repeats_(repeats) {}

  using RowTest = std::function<bool(const IWorkItem&)>;

  void Add(CString key, IWorkItem* row);
  // The key's next row; none without the key or beyond its rows. The row no longer lacks.
  Counterpart Take(TextView key) { return Take(key, nullptr, /*orNext=*/true); }
  // The key's first free row that `preferred` accepts; without one, the key's next row where
  // `orNext`, else none. The other free rows keep their order.
  Counterpart Take(TextView key, const RowTest& preferred, bool orNext);
  // The rows that no checked row took, key by key.
  RowList Untaken() const;

 private:
  // Most keys have one row, which costs no allocation.
  struct Entry {
    std::size_t Count() const { return 1 + later.size(); }
    IWorkItem* At(std::size_t at) const { return at == 0 ? first : later[at - 1]; }
    IWorkItem*& At(std::size_t at) { return at == 0 ? first : later[at - 1]; }

    IWorkItem* first = nullptr;
    RowList later;
    std::size_t taken = 0;  // The leading rows that checked rows took.
  };

  bool AnswersAll(const Entry& entry) const;
  IWorkItem* TakeNext(Entry& entry);
  IWorkItem* TakeFirst(Entry& entry, const RowTest& preferred);

  RepeatedKeys repeats_;
  TextIndex<Entry> entries_;
};

// The bill items of a reference table by key, without excluded rows and those transport fees.
class ReferenceRows {
 public:
  // `rows` are those of the reference table that may answer, in table order.
  ReferenceRows(const RowList& rows, TextView checkedTableName, Edition edition,
                RepeatedKeys repeats);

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
