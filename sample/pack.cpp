// trpt-pack FOLDER PACKAGE: packs a folder of tab-separated texts into a tender-bill package.
// Project.tsv holds the attributes; every other .tsv file is a report under its column names.

#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "host/names.h"
#include "packer/packer.h"
#include "packer/tab_separated.h"
#include "platform/encoding.h"

namespace {

namespace fs = std::filesystem;
using namespace standin;

constexpr char kAttributes[] = "Project.tsv";

Bytes Pack(const fs::path& folder) {
  const std::set<fs::path> files(fs::directory_iterator(folder), fs::directory_iterator{});
  std::vector<Report> reports;
  for (const fs::path& file : files) {
    if (file.extension() == ".tsv" && file.filename() != kAttributes)
      reports.push_back(ParseReport(FromUtf8(file.stem().string()), ReadBytes(file)));
  }
  return PackTar({{ToUtf8(file_name::kProjectDocument),
                   PackProjectXmdx(ParseAttributes(ReadBytes(folder / kAttributes)))},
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
