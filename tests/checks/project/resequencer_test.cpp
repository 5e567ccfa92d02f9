#include "checks/project/resequencer.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "frame/settings.h"
#include "packer/packer.h"
#include "platform/encoding.h"
#include "support/full_disk.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using file_name::kReportArchive;
using file_name::kTenderReportArchive;
using standin::Bytes;
using standin::Entries;
using standin::ListTar;
using standin::ListZip;
using standin::PackTar;
using standin::PackZip;
using standin::ToUtf8;
using testing::ElementsAre;
using unit_key::kTender;

const CTextArray kWithGaps{L"010101001005", L"010101001007"};
const CTextArray kInOrder{L"010101001001", L"010101001002"};
constexpr TextView kChanges =
    L"：\n    010101001005 → 010101001001\n    010101001007 → 010101001002";

standin::Entry ReportEntry(TextView name, const CTextArray& codes, TextView field = L"项目编码") {
  standin::ReportData data{.fields = {{CString(field)}}};
  for (const CString& code : codes) data.rows.push_back({code});
  return {ToUtf8(name) + ".trpt", PackReportData(data)};
}

standin::Entry DescriptionEntry(TextView name) {
  return {ToUtf8(name) + ".xml", standin::PackDescription({{L"序号", L"序号"}})};
}

Bytes BillFile(const Entries& reports) {
  return PackTar({{ToUtf8(kReportArchive), PackZip(reports)},
                  {"Project.xmdx", "<Project/>"},
                  {"other/notes.txt", "notes"}});
}

// The entries of a tender-bill file, with those of its report archive in that archive's place.
Entries ListBillFile(const Bytes& file) {
  Entries entries;
  for (const standin::Entry& entry : ListTar(file)) {
    const bool isArchive = entry.name == ToUtf8(kReportArchive);
    std::ranges::copy(isArchive ? ListZip(entry.content) : Entries{entry},
                      std::back_inserter(entries));
  }
  return entries;
}

class ResequencerTest : public testing::Test {
 protected:
  ResequencerTest() { setenv("TMPDIR", ToUtf8(scratch.Path()).c_str(), 1); }
  ~ResequencerTest() override {
    setenv("TMPDIR", systemTemp.c_str(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(ToUtf8(scratch.Path())));
  }

  CTextArray Renumbered(const CTextArray& codes) {
    std::vector<Row> rows;
    for (const CString& code : codes) rows.push_back({.code = code});
    const auto& table = host.AddTable(kTender, kBill, rows);
    EXPECT_TRUE(resequencer.ResequenceBills(host.project, ePrjPhaseType::Tender, kBill));
    return ColumnOf(table, field::kCode);
  }

  void AddSource(const CString& name, Bytes content) {
    host.project.sourceFiles.push_back(name);
    stored[name] = std::move(content);
  }

  // Gives the stored tender archive afterwards.
  Entries Run(const Entries& entries) {
    stored[kTenderReportArchive] = PackZip(entries);
    resequencer.ResequenceTenderReports(host.project);
    count = resequencer.TakeResult(log);
    return ListZip(stored[kTenderReportArchive]);
  }

  TestHost host;
  const std::filesystem::path systemTemp = std::filesystem::temp_directory_path();
  TempFolder scratch;
  decltype(standin::Project::attachments)& stored = host.project.attachments;
  CBillCodeResequencer resequencer;
  int count = -1;
  CString log;
};

TEST_F(ResequencerTest, CountsUpWithinEachPrefix) {
  EXPECT_THAT(Renumbered({L"AB0101001005", L"AB0101002009", L"AB0101001补01", L"AB010100100",
                          L"AB01010010001", L"ab0101001002"}),
              ElementsAre(L"AB0101001001", L"AB0101002001", L"AB0101001补01", L"AB010100100",
                          L"AB01010010001", L"AB0101001002"));
  EXPECT_EQ(resequencer.TakeResult(log), 0);
}

TEST_F(ResequencerTest, OneEditionCountsInTwoDigitsAndOverflowsThem) {
  host.SetEdition(10);
  const CTextArray codes = Renumbered(CTextArray(100, L"AB0101001777"));
  EXPECT_EQ(codes[0], L"AB0101001701");
  EXPECT_EQ(codes[98], L"AB0101001799");
  EXPECT_EQ(codes[99], L"AB01010017100");
}

TEST_F(ResequencerTest, MarksTheChangedItemsOfTheCurrentUnitOutsideTheTenderPhase) {
  EXPECT_FALSE(resequencer.ResequenceBills(host.project, ePrjPhaseType::Bid, kBill));
  const auto& table = host.AddTable(UnitIdOf(host.AddUnit(L"投标人1")), kBill,
                                    {{.code = kInOrder[0]}, {.code = kWithGaps[1]}});
  EXPECT_FALSE(resequencer.ResequenceBills(host.project, ePrjPhaseType::Tender, kBill));
  EXPECT_TRUE(resequencer.ResequenceBills(host.project, ePrjPhaseType::Bid, kBill));
  EXPECT_FALSE(table.GetAt(0)->IsModified());
  EXPECT_TRUE(table.GetAt(1)->IsModified());
}

TEST_F(ResequencerTest, ChangesNothingButTheReportsInTheArchiveAndTheLastBillFile) {
  const auto archive = [](const CTextArray& codes) {
    return Entries{ReportEntry(Concat(L"报表/", kBuildingBill), codes),
                   ReportEntry(Concat(L"特高压/", kBuildingBill), {codes[0]}),
                   ReportEntry(Concat(L"完整模板/", kBuildingBill), kWithGaps),
                   ReportEntry(kInstallationBill, codes),
                   ReportEntry(kDismantling, codes, L"序号"),
                   {standin::ToGbk(L"图纸/总图.dwg"), "drawing"}};
  };
  AddSource(L"old.vzk9", BillFile(archive(kWithGaps)));
  AddSource(L"new.fjx9w", BillFile(archive(kWithGaps)));
  AddSource(L"readme.txt", "");

  EXPECT_EQ(Run(archive(kWithGaps)), archive(kInOrder));
  EXPECT_EQ(ListZip(stored[kReportArchive]), archive(kInOrder));
  EXPECT_EQ(ListBillFile(stored[L"new.fjx9w"]), ListBillFile(BillFile(archive(kInOrder))));
  EXPECT_EQ(stored[L"old.vzk9"], BillFile(archive(kWithGaps)));
  EXPECT_EQ(count, 6);
  EXPECT_EQ(log, Concat(kInstallationBill, kChanges, L"\n\n", kBuildingBill, kChanges, L"\n\n",
                        kDismantling, kChanges));
  EXPECT_EQ(host.Info(ePrjInfoEnum::CodeOrder), L"已改变顺序");
  EXPECT_EQ(host.project.timesResequenced, 1);
}

TEST_F(ResequencerTest, PrefersBothPartsThenTheUndividedBillThenOnePart) {
  const std::pair<CTextArray, CTextArray> cases[] = {
      {{kBuildingBill, kInstallationBill, kBill}, {kBuildingBill, kInstallationBill}},
      {{kBuildingBill, kBill}, {kBill}},
      {{kBuildingBill}, {kBuildingBill}},
      {{kInstallationBill}, {kInstallationBill}},
  };
  for (const auto& [present, renumbered] : cases) {
    Entries before;
    Entries after;
    for (const CString& name : present) {
      before.push_back(ReportEntry(name, kWithGaps));
      after.push_back(ReportEntry(name, renumbered.Find(name) < 0 ? kWithGaps : kInOrder));
    }
    EXPECT_EQ(Run(before), after);
  }
}

TEST_F(ResequencerTest, RenumbersTheReportOfEveryPartTableThatIsRenumbered) {
  const auto archive = [](const CTextArray& undivided) {
    return Entries{ReportEntry(kBuildingBill, kInOrder), ReportEntry(kInstallationBill, kInOrder),
                   ReportEntry(kBill, undivided)};
  };
  const Entries before{ReportEntry(kBuildingBill, kWithGaps),
                       ReportEntry(kInstallationBill, kWithGaps), ReportEntry(kBill, kWithGaps)};
  EXPECT_EQ(Run(before), archive(kWithGaps)) << "the project has no undivided bill";

  host.AddTable(kTender, kBill, {{.code = kWithGaps[0]}});
  AddSource(L"a.vzk9", BillFile(before));
  EXPECT_EQ(Run(before), archive(kInOrder));
  EXPECT_EQ(ListBillFile(stored[L"a.vzk9"]), ListBillFile(BillFile(archive(kInOrder))));
  EXPECT_EQ(log, Concat(kInstallationBill, kChanges, L"\n\n", kBuildingBill, kChanges, L"\n\n",
                        kBill, kChanges));
}

TEST_F(ResequencerTest, ChoosesTheReportsThatWereImportedOverTemplatesAndVariants) {
  for (const TextView folder : {L"完整模板/", L"特高压/"}) {
    const auto archive = [folder](const CTextArray& codes) {
      return Entries{ReportEntry(kBill, codes), ReportEntry(L"拆除工程项目表", codes, L"序号"),
                     ReportEntry(Concat(folder, kBuildingBill), kWithGaps),
                     ReportEntry(Concat(folder, kInstallationBill), kWithGaps),
                     ReportEntry(Concat(folder, kDismantling), kWithGaps, L"序号")};
    };
    EXPECT_TRUE(Run(archive(kWithGaps)) == archive(kInOrder));
    EXPECT_EQ(log, Concat(kBill, kChanges, L"\n\n拆除工程项目表", kChanges));
  }
}

TEST_F(ResequencerTest, LogsTheCopyThatTheEditionImports) {
  host.SetEdition(15);
  Run({ReportEntry(Concat(L"特高压/", kBill), kWithGaps),
       ReportEntry(Concat(L"特高压/通信站工程/", kBill), kInOrder), ReportEntry(kBill, kInOrder)});
  EXPECT_EQ(log, Concat(kBill, kChanges));
}

TEST_F(ResequencerTest, CountsAPaddedCodeAsTheImportedTableDoes) {
  Run({ReportEntry(kBill, {kWithGaps[0] + L" ", kWithGaps[1]})});
  EXPECT_EQ(log, Concat(kBill, kChanges));
}

TEST_F(ResequencerTest, StoresNothingWhenNoCodeChanges) {
  AddSource(L"a.vzk9", BillFile({ReportEntry(kBill, kWithGaps)}));
  resequencer.ResequenceTenderReports(host.project);
  stored[kTenderReportArchive] = PackZip({ReportEntry(kBill, kInOrder)});
  const auto before = stored;
  Run({ReportEntry(kBill, kInOrder)});
  EXPECT_EQ(stored, before);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(log, L"分部分项工程量清单：");
  EXPECT_EQ(host.Info(ePrjInfoEnum::CodeOrder), L"");
  EXPECT_EQ(host.project.timesResequenced, 0);
}

TEST_F(ResequencerTest, ImportsAndChecksTheDismantlingTableAgainUnderEitherName) {
  for (const CString name : {kDismantling, L"拆除工程项目表"}) {
    host.mappings.Add(name, host.StyleText(), TableSide::First, {{L"序号", L"order"}});
    host.items.AddBillItems(name, {}, {{.key = L"unit"}});
    const auto& table = host.AddTable(kTender, name, {{.code = kWithGaps[0]}});
    Run({ReportEntry(L"报表/" + name, kWithGaps, L"序号"), DescriptionEntry(L"格式/" + name)});
    EXPECT_EQ(ColumnOf(table, field::kCode), kInOrder);
    EXPECT_EQ(MarksOf(table), (Marks{{0, {L"unit"}}, {1, {L"unit"}}}));
  }
}

TEST_F(ResequencerTest, NetworkStylesPreferTheShortDismantlingName) {
  host.SetStyle(9);
  Run({ReportEntry(kDismantling, kWithGaps, L"序号"),
       ReportEntry(L"拆除工程项目表", kWithGaps, L"序号")});
  EXPECT_EQ(log, Concat(L"拆除工程项目表", kChanges));
}

TEST_F(ResequencerTest, KeepsTheDismantlingTableWithoutADescriptionAndInOneEdition) {
  const auto& table = host.AddTable(kTender, kDismantling, {{.code = kWithGaps[0]}});
  const standin::Entry dismantling = ReportEntry(kDismantling, kWithGaps, L"序号");
  Run({dismantling});
  host.SetEdition(15);
  EXPECT_EQ(Run({dismantling, DescriptionEntry(kDismantling), ReportEntry(kBill, kWithGaps)})[0],
            dismantling);
  EXPECT_THAT(ColumnOf(table, field::kCode), ElementsAre(kWithGaps[0]));
  EXPECT_EQ(host.project.timesResequenced, 2);
}

TEST_F(ResequencerTest, LeavesAMissingOrUnusableBillFileAlone) {
  host.project.sourceFiles = {L"a.vzk9"};
  Run({ReportEntry(kBill, kWithGaps)});
  EXPECT_EQ(stored.size(), 1);
  for (const Bytes& content : {Bytes("no package"), PackTar({{"Project.xmdx", "<Project/>"}}),
                               PackTar({{ToUtf8(kReportArchive), "no archive"}})}) {
    stored[L"a.vzk9"] = content;
    EXPECT_THAT(Run({ReportEntry(kBill, kWithGaps)}), ElementsAre(ReportEntry(kBill, kInOrder)));
    EXPECT_EQ(stored[L"a.vzk9"], content);
    EXPECT_EQ(stored.size(), 2);
  }
}

TEST_F(ResequencerTest, ADamagedReportThrowsAndLeavesNoResult) {
  const Entries entries{ReportEntry(kInstallationBill, kWithGaps),
                        {ToUtf8(kBuildingBill) + ".trpt", "damaged"}};
  EXPECT_THROW(Run(entries), karbel::Exception);
  EXPECT_EQ(stored[kTenderReportArchive], PackZip(entries));
  EXPECT_EQ(resequencer.TakeResult(log), 0);
  EXPECT_EQ(log, L"");
}

TEST_F(ResequencerTest, AFullDiskIsReportedAndLeavesEachStoredFileOldOrNew) {
  const Entries before{ReportEntry(kBill, kWithGaps)};
  const Entries after{ReportEntry(kBill, kInOrder)};
  stored[kTenderReportArchive] = PackZip(before);
  AddSource(L"a.vzk9", BillFile(before));
  const auto old = stored;
  const auto succeedsWithin = [&](std::size_t limit) {
    const FullDisk disk(limit);
    try {
      resequencer.ResequenceTenderReports(host.project);
      return true;
    } catch (const karbel::Exception&) {
      return false;
    }
  };
  for (std::size_t limit = 0; !succeedsWithin(limit); limit += 61) {
    ASSERT_LT(limit, 20000);
    ASSERT_EQ(stored[kTenderReportArchive], old.at(kTenderReportArchive));
    ASSERT_EQ(stored[L"a.vzk9"], old.at(L"a.vzk9"));
  }
  EXPECT_EQ(ListZip(stored[kTenderReportArchive]), after);
  EXPECT_EQ(ListBillFile(stored[L"a.vzk9"]), ListBillFile(BillFile(after)));
  EXPECT_EQ(resequencer.TakeResult(log), 2);
}

}  // namespace
}  // namespace zentrix::test
