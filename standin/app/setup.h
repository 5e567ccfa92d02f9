// Sets the host up from a configuration folder; its README.md describes the files.
#pragma once

#include <map>
#include <vector>

#include "app/config_entry.h"
#include "app/options.h"
#include "model/host.h"

namespace standin {

enum class FileKind { Tender, Limit, Bid };

// A report that becomes a table of the same name.
struct TableDefinition {
  CString name;
  TableTraits traits;
  bool inTender = false;
  bool inBids = false;  // And in the price limit.

  bool IsIn(FileKind file) const { return file == FileKind::Tender ? inTender : inBids; }
};

struct ViewDefinition {
  CString gridName;
  CTextArray tables;  // None for the table that the user chose.
  // A view has no columns for a kind of table that it cannot show.
  std::map<TableKind, std::vector<tagGRIDCOLUMN>> columns;
};

// What the program needs beyond what the host now holds.
struct Setup {
  // Null for a table that is not configured.
  const TableDefinition* FindTable(TextView name) const;

  std::vector<TableDefinition> tables;
  TextMap<ViewDefinition> views;
  CString chosenTable;
};

// Throws UsageError.
Setup SetUp(Host& host, const Options& options);

// The project's style must be set.
std::vector<TableDefinition> LoadTables(Host& host, const ConfigEntry& tables);

}  // namespace standin
