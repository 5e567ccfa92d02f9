#include "packer/report_data.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace standin {
namespace {

constexpr int kFirstNumber = 100;
constexpr char32_t kFirstBeyondOneUnit = 0x10000;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;

constexpr bool TakesTwoUnits(char32_t c) { return c >= kFirstBeyondOneUnit; }

class ItemWriter {
 public:
  void Long(std::int64_t value) {
    Unit(static_cast<char32_t>(value));
    Unit(static_cast<char32_t>(value) >> 16);
  }

  void Text(TextView text) {
    Long(std::ssize(text) + std::ranges::count_if(text, TakesTwoUnits));
    for (const char32_t c : text) Character(c);
  }

  Bytes Take() { return std::move(bytes_); }

 private:
  void Character(char32_t c) {
    if (!TakesTwoUnits(c)) return Unit(c);
    Unit(kHighSurrogate + ((c - kFirstBeyondOneUnit) >> 10));
    Unit(kLowSurrogate + (c & 0x3FF));
  }

  void Unit(char32_t unit) {
    bytes_.push_back(static_cast<char>(unit));
    bytes_.push_back(static_cast<char>(unit >> 8));
  }

  Bytes bytes_;
};

void Write(ItemWriter& out, const ReportField& field) {
  out.Long(static_cast<int>(field.type));
  out.Text(field.name);
  out.Text(field.name);  // caption
  out.Text(L"");         // extra text
  out.Long(kFirstNumber);
  out.Long(0);  // second number
  out.Long(1);  // switch
}

void Write(ItemWriter& out, const ReportTag& tag) {
  out.Text(tag.name);
  out.Text(tag.value);
  out.Long(tag.row);
}

void Write(ItemWriter& out, const ReportRow& row) {
  out.Long(0);  // flag
  out.Long(std::ranges::count_if(row, std::not_fn(&CString::empty)));
  for (int field = 0; field < std::ssize(row); ++field) {
    if (row[field].empty()) continue;
    out.Long(field);
    out.Text(row[field]);
  }
}

template <class Item>
void WriteSection(ItemWriter& out, TextView tag, const std::vector<Item>& items) {
  out.Text(tag);
  out.Long(std::ssize(items));
  for (const Item& item : items) Write(out, item);
}

}  // namespace

ReportTag MergedCell(int row, int fieldIndex, int rowCount) {
  return {.name = L"报表行合并",
          .value = Concat(L"<Cell index=\"", std::to_wstring(fieldIndex), L"\" RowCount=\"",
                          std::to_wstring(rowCount), L"\"/>"),
          .row = row};
}

Bytes PackReportData(const ReportData& data) {
  ItemWriter out;
  out.Text(L"<VELKOR REPORTDATA>");
  out.Long(data.version);
  WriteSection(out, L"<FIELD DEFINES>", data.fields);
  WriteSection(out, L"<RECORD TAGS>", data.tags);
  WriteSection(out, L"<DATA RECORDS>", data.rows);
  out.Text(L"<END>");
  return out.Take();
}

}  // namespace standin
