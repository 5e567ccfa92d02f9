// Report data files (.trpt), written without any help from the plug-in that reads them.
#pragma once

#include <vector>

#include "host/text.h"
#include "packer/bytes.h"

namespace standin {

enum class FieldType { Whole = 0, Number = 1, Text = 2 };

struct ReportField {
  CString name;
  FieldType type = FieldType::Text;
};

struct ReportTag {
  CString name;
  CString value;
  int row = 0;
};

// One text per field, in the fields' order. An empty text is a value that the record lacks.
using ReportRow = std::vector<CString>;

struct ReportData {
  std::vector<ReportField> fields;
  std::vector<ReportRow> rows;
  std::vector<ReportTag> tags;
  int version = 3;
};

// Says that the cell of the field at `fieldIndex` covers `rowCount` rows, from `row` on.
ReportTag MergedCell(int row, int fieldIndex, int rowCount);

Bytes PackReportData(const ReportData& data);

}  // namespace standin
