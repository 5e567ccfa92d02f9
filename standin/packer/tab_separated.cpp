#include "packer/tab_separated.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/encoding.h"

namespace standin {
namespace {

constexpr TextView kNumberColumns[] = {L"工程量", L"综合单价", L"合价", L"数量", L"单价", L"金额"};

std::vector<ReportRow> ParseRows(std::string_view text) {
  std::vector<ReportRow> rows;
  std::wistringstream lines(RemoveEach(FromUtf8OrGbk(text), {L"\uFEFF", L"\r"}));
  for (CString line; std::getline(lines, line);) {
    std::wistringstream cells(line);
    ReportRow& row = rows.emplace_back();
    for (CString cell; std::getline(cells, cell, L'\t');) row.push_back(cell);
  }
  return rows;
}

}  // namespace

Report ParseReport(TextView name, std::string_view text) {
  Report report{.name = CString(name), .data = {.rows = ParseRows(text)}};
  auto& [fields, rows, tags, version] = report.data;
  if (rows.empty()) throw std::runtime_error(ToUtf8(name) + " is empty");
  for (const CString& field : rows.front()) {
    fields.push_back({field, IsOneOf(field, kNumberColumns) ? FieldType::Number : FieldType::Text});
  }
  rows.erase(rows.begin());
  for (ReportRow& row : rows) row.resize(fields.size());
  return report;
}

NamedValues ParseAttributes(std::string_view text) {
  NamedValues attributes;
  for (ReportRow& row : ParseRows(text)) {
    row.resize(2);
    attributes.emplace_back(row[0], row[1]);
  }
  return attributes;
}

}  // namespace standin
