// trpt-pack FOLDER PACKAGE: packs a folder of tab-separated texts into a tender-bill package.
// Project.tsv holds the attributes; every other .tsv file is a report under its column names.

#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/names.h"
#include "packer/packer.h"
#include "platform/encoding.h"

namespace {

namespace fs = std::filesystem;
using namespace standin;

constexpr TextView kNumberColumns[] = {L"工程量", L"综合单价", L"合价", L"数量", L"单价", L"金额"};
constexpr char kAttributes[] = "Project.tsv";

std::vector<ReportRow> ReadRows(const fs::path& file) {
  std::vector<ReportRow> rows;
  std::wistringstream lines(RemoveEach(FromUtf8OrGbk(ReadBytes(file)), {L"\uFEFF", L"\r"}));
  for (CString line; std::getline(lines, line);) {
    std::wistringstream cells(line);
    ReportRow& row = rows.emplace_back();
    for (CString cell; std::getline(cells, cell, L'\t');) row.push_back(cell);
  }
  if (rows.empty()) throw std::runtime_error(file.string() + " is empty");
  return rows;
}

NamedValues ReadAttributes(const fs::path& file) {
  NamedValues attributes;
  for (ReportRow& row : ReadRows(file)) {
    row.resize(2);
    attributes.emplace_back(row[0], row[1]);
  }
  return attributes;
}

Report ReadReport(const fs::path& file) {
  Report report{.name = FromUtf8(file.stem().string()), .data = {.rows = ReadRows(file)}};
  auto& [fields, rows, tags, version] = report.data;
  for (const CString& name : rows.front()) {
    fields.push_back({name, IsOneOf(name, kNumberColumns) ? FieldType::Number : FieldType::Text});
  }
  rows.erase(rows.begin());
  for (ReportRow& row : rows) row.resize(fields.size());
  return report;
}

Bytes Pack(const fs::path& folder) {
  const std::set<fs::path> files(fs::directory_iterator(folder), fs::directory_iterator{});
  std::vector<Report> reports;
  for (const fs::path& file : files) {
    if (file.extension() == ".tsv" && file.filename() != kAttributes) reports.push_back(ReadReport(file));
  }
  return PackTar({{ToUtf8(file_name::kProjectDocument), PackProjectXmdx(ReadAttributes(folder / kAttributes))},
                  {ToUtf8(file_name::kReportArchive), PackZip(EntriesOf(reports))}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: trpt-pack FOLDER PACKAGE\n";
    return 2;
  }
  try {
    WriteBytes(fs::absolute(argv[2]), Pack(argv[1]));
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "trpt-pack: " << error.what() << '\n';
    return 1;
  }
}
