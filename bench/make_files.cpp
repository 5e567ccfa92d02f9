// bench-files FOLDER ITEMS: writes a tender and three bids, as packages and as CSV.

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/encoding.h"
#include "workload.h"

namespace {

using namespace zentrix::bench;

// Rows that are no items, such as headings and the bid's total row, are left out. The comma after
// the last cell becomes the line break. Cells are written without quotes, so none may hold a
// comma.
std::string Csv(const Rows& rows) {
  CString text = L"no,code,name,character,unit,amount,price,total\n";
  for (const standin::ReportRow& row : rows) {
    if (!IsItem(row)) continue;
    for (const CString& cell : row) text.append(cell).push_back(L',');
    text.back() = L'\n';
  }
  return standin::ToUtf8(text);
}

void WritePackage(const std::filesystem::path& file, const wchar_t* fileType, const Rows& rows) {
  standin::WriteBytes(
      file, standin::PackTenderBill({.fileType = fileType, .reports = {BillReport(rows)}}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bench-files FOLDER ITEMS\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int items = std::stoi(argv[2]);

  standin::WriteBytes(folder / "tender.csv", Csv(TenderRows(items)));
  WritePackage(folder / "tender.vzk9", L"工程量清单", TenderRows(items));
  // The codes' running numbers go 2, 4, 6 up to 40 here instead of 1 to 20, and the rows are
  // otherwise those of the tender above.
  WritePackage(folder / "tender-with-gaps.vzk9", L"工程量清单", TenderRows(items, /*gaps=*/true));
  for (int bidder = 1; bidder <= 3; ++bidder) {
    const std::string name = "bid" + std::to_string(bidder);
    // Both files of a bid come from this one set of rows, so their items agree.
    const Rows rows = BidRows(items, bidder);
    standin::WriteBytes(folder / (name + ".csv"), Csv(rows));
    WritePackage(folder / (name + ".fjx9"), L"投标报价", rows);
  }
}
