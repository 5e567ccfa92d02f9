// fuzz-seeds SAMPLE CORPUS: writes each fuzzer's first inputs into its subfolder of CORPUS.

#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "outline.h"
#include "packer/packer.h"
#include "packer/tab_separated.h"
#include "platform/encoding.h"

namespace standin {
namespace {

namespace fs = std::filesystem;
using Kind = Section::Kind;
using Seeds = std::vector<Bytes>;

// Has a gap in its codes, a merged cell, and a field of each type.
const ReportData kBill = {
    .fields = {{L"序号", FieldType::Whole},
               {L"项目编码"},
               {L"项目名称"},
               {L"项目特征"},
               {L"计量单位"},
               {L"工程量", FieldType::Number},
               {L"综合单价", FieldType::Number}},
    .rows = {{L"", L"BT1101", L"主控楼𠮷"},
             {L"1", L"BT1101A01003", L"挖基坑土方", L"普通土", L"m3", L"1260", L"30.24"},
             {L"2", L"BT1101A01007", L"", L"松砂石", L"m3", L"0.5", L"1e3"}},
    .tags = {MergedCell(1, 2, 2)}};

// The leading newline ends the report's last line if the file does not, so the first odd row never
// runs into it. Both rows have eight cells. As doubles, 1e999 is out of range, 1e-320 is
// subnormal, and 1e308 doubled overflows; "nan", "%" and "." stand where a row would carry plain
// text or figures.
constexpr char kOddRows[] =
    "\nnan\tBT1101A01补01\t小计\t\t\t1e308\t1e999\t-1e308\n(一)\t\t合计\t\t%\t0\t.\t1e-320\n";

// Each string is one seed, with line breaks inside it. The first one mixes the half-width and the
// full-width percent sign, and the third chains two comparisons.
const Seeds kFeeRules = {"[remark]=2.9%\n人工费×15%+机械费×2.9％",
                         "[rate]<=[remark]\n3\n0.03",
                         "[a]<[b]<100\n-20\n50",
                         "[totalprice]!=[税金2]\n1e9\n7",
                         "[name]has税率\n税金（税率：9%）",
                         "<=±660kV\n±500kV"};

// Copies the parts one after the other; an empty part adds nothing. The result is flat, so order
// alone tells what belongs together: archive entries are joined directly after the zip entry that
// TenderBillFile or ProjectFile leaves without content.
Outline Join(std::initializer_list<Outline> parts) {
  Outline whole;
  for (const Outline& part : parts) whole.insert(whole.end(), part.begin(), part.end());
  return whole;
}

// Gives archive entries only, so the caller must put them behind a package entry for a zip. The
// added formula column multiplies two fields of kBill by their names, 1260 by 30.24 in its first
// priced row; renaming either field there would break the formula.
Outline BillReport(const CString& name) {
  std::vector<ReportColumn> columns = ColumnsOf(kBill.fields);
  columns.push_back({L"合价", L"工程量*综合单价", ColumnKind::Formula, 2});
  Outline outline;
  for (const Entry& entry : EntriesOf({{name, kBill, columns}})) {
    outline.push_back({Kind::ArchiveEntry, entry.name, entry.content});
  }
  return outline;
}

// Reads Project.tsv anew on each call. The pairs of `more` go behind the file's own, so a name
// given in both occurs twice, the file's first. Every kind but Bid, Limit included, gets the
// extension of a tender. The zip entry must stay last and without content, since callers append
// its entries.
Outline TenderBillFile(Kind kind, const fs::path& folder, const NamedValues& more = {}) {
  NamedValues attributes = ParseAttributes(ReadBytes(folder / "Project.tsv"));
  attributes.insert(attributes.end(), more.begin(), more.end());
  return {{kind, kind == Kind::Bid ? "fjx9" : "vzk9"},
          {Kind::PackageEntry, "Project.xmdx", PackProjectXmdx(attributes, {{L"编制人", L"甲"}})},
          {Kind::PackageEntry, "报表附件.zip"}};
}

// The counterpart of TenderBillFile that needs no sample folder: its attributes are fixed and its
// kind is Tender whatever the extension. Its zip entry is likewise last and empty, for the caller
// to fill.
Outline ProjectFile(const std::string& extension) {
  const NamedValues attributes = {{L"项目划分", L"变电站工程"},
                                  {L"预算类型", L"施工图预算"},
                                  {L"地区插件", L"全国版"},
                                  {L"工程阶段", L"招标控制价"}};
  return {{Kind::Tender, extension},
          {Kind::PackageEntry, "工程属性.xmdx", PackProjectAttributes(attributes)},
          {Kind::PackageEntry, "报表模板.zip"}};
}

// One file of the sample, with only one of its reports.
Outline SampleFile(Kind kind, const fs::path& folder, const fs::path& report) {
  // The report names come from bid2, and another folder may lack one of them. The built-in bill
  // then takes its place, so that the file still holds a report; it gets no odd rows, even for a
  // limit.
  if (!fs::exists(folder / report))
    return Join({TenderBillFile(kind, folder), BillReport(L"其他")});
  // Only the limit's report is extended by the odd rows. The tender and the bid keep the sample's
  // bytes as they are.
  return Join({TenderBillFile(kind, folder),
               {{Kind::Report, report.stem(),
                 ReadBytes(folder / report) + (kind == Kind::Limit ? kOddRows : "")}}});
}

// Makes two seeds for each report in bid2: the tender with the limit, and the tender with the bid.
// A directory iterator has no specified order, so the number that a report's seeds get can differ
// between machines.
Seeds SampleSeeds(const fs::path& sample) {
  Seeds seeds;
  for (const fs::path& file : fs::directory_iterator(sample / "bid2")) {
    // This file holds the attributes, which TenderBillFile reads itself; it is no report.
    if (file.stem() == "Project") continue;
    const Outline tender = SampleFile(Kind::Tender, sample / "tender", file.filename());
    seeds.push_back(
        Print(Join({tender, SampleFile(Kind::Limit, sample / "limit", file.filename())})));
    seeds.push_back(Print(Join({{{Kind::Edition, "0"}, {Kind::Views}},
                                tender,
                                SampleFile(Kind::Bid, sample / "bid2", file.filename())})));
  }
  return seeds;
}

// Gives the sample's seeds first, then six composed outlines, then one for each of four
// extensions. With three reports in bid2 that makes 6 + 6 + 4 = 16 seeds.
Seeds PackageSeeds(const fs::path& sample) {
  const CString name = L"建筑分部分项工程量清单";
  const Outline bill = BillReport(name);
  const Outline tender = Join({TenderBillFile(Kind::Tender, sample / "tender"), bill});
  const Outline bid = Join({TenderBillFile(Kind::Bid, sample / "bid1"), bill});
  // Starts with the bill's archive entries, so it too must follow an outline that ends in an open
  // zip entry.
  const Outline configured =
      Join({bill,
            {{Kind::ArchiveEntry, "报表生成配置.xml", PackReportConfig({name})},
             {Kind::ArchiveEntry, "报表变量列表.xml",
              R"(<r><g><i 名称="a"><i 名称="b"/></i></g></r>)"}}});

  Seeds seeds = SampleSeeds(sample);
  // The outline packed beforehand takes the tender's first two sections by index, the file and its
  // Project.xmdx, and supplies its own zip in place of the third. A changed order in
  // TenderBillFile would change this seed.
  for (const Outline& outline :
       {Join({{{Kind::Setting, "工程类型", "变电站工程"}},
              tender,
              BillReport(L"../拆除工程项目表")}),
        Join({tender, bid, {{Kind::Views}}}),
        Join({tender,
              {{Kind::PackageEntry, "标准_规费建筑费用.xmdx",
                R"(<a CostName="b" CostRate="1"/>)"}}}),
        Join(
            {TenderBillFile(Kind::Tender, sample / "tender", {{L"软件名称", L"VelkorQuotrix软件"}}),
             configured}),
        // Packed beforehand, to have the zip archive and the tar package themselves mutated.
        Outline{tender[0],
                tender[1],
                {Kind::PackageEntry, "报表附件.zip", PackZip(EntriesOf({{name, kBill}}))}},
        Pack(tender)}) {
    seeds.push_back(Print(outline));
  }
  for (const char* extension : {"jz2", "wyrn", "vhk17", "xvmr18"}) {
    // The last entry lands in the same zip as the configuration, under a name that leads out of
    // the archive's folder and has no extension.
    seeds.push_back(Print(Join({{{Kind::Edition, "0"}},
                                ProjectFile(extension),
                                configured,
                                {{Kind::ArchiveEntry, "../报表变量列表", "<r/>"}}})));
  }
  return seeds;
}

// Numbers from 1, as the increment comes before the use: the first file is seed-1. Nothing here
// clears the folder, so a shorter list leaves the higher numbers of an earlier run in place.
void Write(const fs::path& folder, const Seeds& seeds) {
  int number = 0;
  for (const Bytes& seed : seeds) WriteBytes(folder / ("seed-" + std::to_string(++number)), seed);
}

}  // namespace
}  // namespace standin

int main(int argc, char** argv) {
  using namespace standin;
  if (argc != 3) {
    std::cerr << "usage: fuzz-seeds SAMPLE CORPUS\n";
    return 2;
  }
  const fs::path corpus = argv[2];
  // The report without fields or rows is the smallest input of its format; kBill is the full one.
  Write(corpus / "report", {PackReportData({}), PackReportData(kBill)});
  Write(corpus / "package", PackageSeeds(argv[1]));
  Write(corpus / "fee_rule", kFeeRules);
}
