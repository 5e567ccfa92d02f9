/*
 * Follows packages of each file family from import to bill items, and checks what a refusal leaves
 * behind. An ImportScene writes the package, lets the reader unpack it into the work folder and
 * gives back the refusal or kAccepted. Tests then look at the unpacked files, the variable list,
 * the project's information or the reader's fee rates and filter records. Some import several
 * times with one scene, because the reader and the project keep state between imports.
 */
#include "report/package/package_reader.h"

#include <filesystem>
#include <functional>

#include "import_scene.h"
#include "platform/encoding.h"
#include "report/report_import.h"

namespace zentrix::test {
namespace {

using standin::Entry;
using standin::PackTar;
using standin::PackZip;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

const Entry kVariableFile = {"报表变量列表.xml",
                             R"(<r><g><i 名称="建设单位" 值="供电公司"/></g></r>)"};

// Packs the same report and variable file for either family, so that both can be checked for the
// same bill items. Only the project file also gets a configuration that names its report.
Bytes PackageFor(bool isProjectFile) {
  Entries reports = standin::EntriesOf({kBillReport});
  reports.push_back(kVariableFile);
  if (!isProjectFile) return TenderBillOf(reports);
  reports.push_back({"报表生成配置.xml", standin::PackReportConfig({kBillReport.name})});
  return ProjectFileOf(
      reports,
      {{L"项目划分", L"变电站工程"}, {L"预算类型", L"施工图预算"}, {L"工程阶段", L"招标控制价"}});
}

// Reads the unpacked report into a bill table, which shows that it came out usable and not merely
// present. It expects the two rows of kBillReport.
void ExpectBillItems(ImportScene& scene) {
  // The mapping ties the report's headings to the table's fields and has to be registered before
  // the import below looks for it.
  scene.mappings.Add(table_name::kBuildingBill, scene.StyleText(), TableSide::First,
                     {{L"项目编码", L"code"}, {L"项目名称", L"name"}, {L"工程量", L"amount"}});
  standin::Table& bill = scene.AddTable(unit_key::kTender, table_name::kBuildingBill, {});
  CTrptToQuantity().Import(scene.files.Path(L"work/清单.trpt"), &scene.project, &bill,
                           ImportMode::Standard, nullptr);
  EXPECT_THAT(ColumnOf(bill, field::kCode), ElementsAre(L"010101001001", L"010101002001"));
  EXPECT_THAT(ColumnOf(bill, field::kName), ElementsAre(L"平整场地", L"挖土方"));
  EXPECT_THAT(ColumnOf(bill, field::kAmount), ElementsAre(L"120.5", L"36"));
}

// The families differ in the package they expect and in whether their variable file is read. Every
// extension gets its own scene, so no file or setting of one can help the next.
TEST(PackageReader, EveryFamilyComesOutAsBillItems) {
  const struct {
    CTextArray extensions;
    bool isProjectFile;
    bool hasVariableFile;
  } kFamilies[] = {
      {{L".vzk9", L".fjx9", L".vzk9w", L".fjx9w", L".vzk9y", L".fjx9y", L".hwp2", L".cyk2",
        L".gvx2", L".KJVY"},
       false,
       true},
      {{L".vzk8", L".fjx8", L".hwp", L".cyk", L".gvx"}, false, false},
      {{L".wyrn", L".wyrp", L".jz2", L".vhk17", L".xvmr18", L".yvmr20"}, true, true},
      {{L".VZK"}, true, false},
  };
  for (const auto& [extensions, isProjectFile, hasVariableFile] : kFamilies) {
    for (const CString& extension : extensions) {
      SCOPED_TRACE(standin::ToUtf8(extension));
      ImportScene scene;
      scene.SetEdition(24);  // The only one that takes a .vzk file.
      ASSERT_EQ(scene.Import(L"招标" + extension, PackageFor(isProjectFile)), kAccepted);
      ExpectBillItems(scene);
      // Times(0) turns the check round: for families without a variable file, the pair must be
      // missing although the package holds it.
      EXPECT_THAT(scene.WrittenVariables(),
                  Contains(Pair(L"建设单位", L"供电公司")).Times(hasVariableFile ? 1 : 0));
    }
  }
}

TEST(PackageReader, ExtractsOnlyWhatTheFamilyCarries) {
  // One package carries the entries of all families, so what lands in the work folder depends on
  // the extension alone.
  const Bytes package = PackTar(SelfNamed({"报表模板.zip", "工程属性.xmdx", "建筑措施项目.xmdx",
                                           "安装措施项目.xmdx", "报表附件.zip", "Project.xmdx"}));
  const std::pair<CString, CTextArray> kCases[] = {
      {L"a.vhk17",
       {L"a.vhk17", L"变量列表.xml", L"安装措施项目.xmdx", L"工程属性.xmdx", L"建筑措施项目.xmdx",
        L"报表模板.zip"}},
      {L"a.xvmr18", {L"a.xvmr18", L"变量列表.xml", L"工程属性.xmdx", L"报表模板.zip"}},
      {L"a.vzk9", {L"Project.xmdx", L"a.vzk9", L"变量列表.xml", L"报表附件.zip"}},
      {L"a", {L"a", L"变量列表.xml"}},
  };
  for (const auto& [name, expected] : kCases) {
    ImportScene scene;
    // The outcome is left aside, because entries that hold only their own names are no valid
    // documents. Even the name without an extension gets its copy and a variable list.
    scene.Import(name, package);
    EXPECT_EQ(scene.files.Files(L"work"), expected);
  }
}

TEST(PackageReader, RefusesAMissingOrReadOnlyFileBeforeWritingAnything) {
  ImportScene scene;
  EXPECT_EQ(scene.ImportPath(scene.files.Path(L"a.vzk9")), L"该工程文件不存在！");
  // The work folder is created even though the import stops at the missing file.
  EXPECT_TRUE(CFileToolkit::DirectoryExist(scene.files.Path(L"work")));

  const CString path = scene.files.Write(L"b.vzk9", PackageFor(false));
  // With only the owner's read permission left, the package can be read but not written. It would
  // be accepted otherwise, so the refusal comes from the permission.
  std::filesystem::permissions(standin::ToUtf8(path), std::filesystem::perms::owner_read);
  EXPECT_EQ(scene.ImportPath(path),
            L"文件为只读或已被占用，无法打开此工程，请先关闭使用该文件的程序！");
  EXPECT_THAT(scene.files.Files(), ElementsAre(L"b.vzk9"));
}

TEST(PackageReader, ListsVariablesInTheOrderFoundEvenAfterARefusal) {
  // The second list holds the variables of the document itself. They come first in the result, and
  // the one without a name is kept.
  const Bytes attributes = standin::PackProjectXmdx(
      {{L"工程类型", L"工程量清单"}, {L"项目类型", L"变电站工程"}, {L"组价方式", L"综合单价"}},
      {{L"税率", L"9"}, {L"", L"无名"}});
  // In this file a variable needs a name. 附加 counts as the child of a named item, 太深 lies one
  // level too deep, and 孤立 is lost with its nameless parent. 工期 has no value and is listed with an
  // empty one.
  const Bytes variables = R"(<r><g>
      <i 名称="税率" 值="13"><s 名称="附加" 值="1"><t 名称="太深"/></s><s 值="无名"/></i>
      <i 值="无名"><s 名称="孤立"/></i></g><g><i 名称="工期"/></g></r>)";
  ImportScene scene;
  // The entry is spelled project.xmdx in small letters and is still found. With no report in the
  // archive the import is refused, but the list is written all the same.
  EXPECT_EQ(scene.Import(L"a.vzk9",
                         PackTar({{"project.xmdx", attributes},
                                  {"报表附件.zip", PackZip({{"报表变量列表.xml", variables}})}})),
            kNoReportData);
  // 税率 appears twice, 9 from the document and 13 from the variable file, because the list neither
  // merges nor sorts.
  EXPECT_EQ(
      scene.WrittenVariables(),
      (NamedValues{
          {L"税率", L"9"}, {L"", L"无名"}, {L"税率", L"13"}, {L"附加", L"1"}, {L"工期", L""}}));
}

// What an import may write into the project and its program.
NamedValues WrittenInformation(ImportScene& scene) {
  using enum ePrjInfoEnum;
  NamedValues values;
  for (const CString& key :
       {CString(L"报表工程名称"), CString(L"投标转招标"), CString(L"拆除编制方式"),
        eProgramEnumToText(eProgramEnum::ProgramType)}) {
    values.emplace_back(key, scene.Value(key));
  }
  for (const ePrjInfoEnum key :
       {Style, PricingMode, IndustryNetworkType, RenovationDataType, CompiledBy, Year}) {
    values.emplace_back(ePrjInfoEnumToText(key), scene.Info(key));
  }
  for (const CString& key : {eProgramEnumToText(eProgramEnum::ProgramType),
                             ePrjInfoEnumToText(Year), eProgramEnumToText(eProgramEnum::Voltage)}) {
    // The type and the year are read from the project as well, so the prefix shows in a failure
    // which of the two was changed.
    values.emplace_back(L"program " + key, scene.model->GetInfo().GetValue(key));
  }
  return values;
}

// An archive of reports and their configuration, whose report 清单.trpt cannot be unzipped.
Bytes WithADamagedReport() {
  const std::string_view name = "清单.trpt";
  Bytes archive = PackZip({{std::string(name), Bytes(1000, 'x')},
                           {"报表生成配置.xml", standin::PackReportConfig({L"清单"})}});
  // Only the first mention of the name is followed, the one in front of the data. The directory at
  // the archive's end stays whole, so the report is still listed and fails only when it is
  // unzipped.
  archive[archive.find(name) + name.size() + 2] ^= 0x55;  // The data follows the name.
  return archive;
}

TEST(PackageReader, ARefusedFileLeavesTheProjectAsItWas) {
  using Setup = std::function<void(ImportScene&)>;
  // Leaves the project with an accepted tender bill priced by 综合单价, against which the bid priced
  // otherwise is then refused.
  const Setup tenderAsBid = [](ImportScene& scene) {
    scene.SetEdition(24);
    scene.SetInfo(ePrjInfoEnum::PricingMode, L"综合单价");
    ASSERT_EQ(
        scene.Import(L"甲.vzk9", TenderBillOf(SelfNamed({"清单.trpt"}), {{L"工程名称", L"甲"}})),
        kAccepted);
  };
  // The style is empty and the flag 投标转招标 is set, so an import that wrote its values too early
  // would show in the comparison.
  const Setup bidAsTenderWithoutStyle = [](ImportScene& scene) {
    scene.SetEdition(24);
    scene.SetInfo(ePrjInfoEnum::Style, L"");
    scene.project.GetPrjInfo().SetValue(L"投标转招标", L"1");
  };
  const Setup batch = [](ImportScene& scene) {
    scene.SetEdition(5);
    scene.project.GetPrjInfo().SetValue(L"导入方式", L"招标批量");
    scene.SetInfo(ePrjInfoEnum::ProjectName, L"城东变");
    // Answers No to every question, so that the import of a bill with another name ends in a
    // refusal.
    scene.user = [](TextView, TextView) { return win32::Answer::No; };
  };
  // The refusals come at different points: some packages lack reports, others hold good attributes
  // and fail only at unzipping. Those late ones show whether anything was stored before the
  // outcome was known.
  const struct {
    const char* what;
    Setup setup;
    CString fileName;
    Bytes package;
    CString refusal;
  } kCases[] = {
      {"a bid priced otherwise after a tender bill", tenderAsBid, L"乙.vzk9",
       TenderBillOf(
           SelfNamed({"清单.trpt"}),
           {{L"工程类型", L"投标报价"}, {L"组价方式", L"全费用综合单价"}, {L"工程名称", L"乙"}}),
       L"请导入组价方式为“综合单价”的文件!"},
      {"a tender bill without reports", bidAsTenderWithoutStyle, L"a.vzk9",
       TenderBillOf({}, {{L"工程名称", L"城西变"}}), kNoReportData},
      {"a network tender without reports", bidAsTenderWithoutStyle, L"a.vhk17",
       ProjectFileOf(
           {},
           {{L"工程阶段", L"招标控制价"}, {L"拆除编制方式", L"按清单"}, {L"工程名称", L"城西变"}}),
       kNoReportData},
      {"a tender bill whose reports cannot be unzipped", bidAsTenderWithoutStyle, L"a.vzk9",
       PackTar({{"Project.xmdx", standin::PackProjectXmdx({{L"工程类型", L"工程量清单"},
                                                           {L"项目类型", L"变电站工程"},
                                                           {L"组价方式", L"综合单价"},
                                                           {L"工程名称", L"城西变"}})},
                {"报表附件.zip", WithADamagedReport()}}),
       kUnpackingFailed},
      {"a network tender whose reports cannot be unzipped", bidAsTenderWithoutStyle, L"a.vhk17",
       PackTar({{"工程属性.xmdx", standin::PackProjectAttributes({{L"工程阶段", L"招标控制价"},
                                                                  {L"拆除编制方式", L"按清单"},
                                                                  {L"工程名称", L"城西变"}})},
                {"报表模板.zip", WithADamagedReport()}}),
       kUnpackingFailed},
      {"a batch bill of another name", batch, L"a.kjvy",
       TenderBillOf(SelfNamed({"清单.trpt"}), {{L"项目类型", StyleNamed(8)},
                                               {L"组价方式", L"全费用综合单价"},
                                               {L"编制单位", L"省设计院"},
                                               {L"编制时间", L"2022年5月"},
                                               {L"电压等级", L"220kV"}}),
       L"名称不一致提示"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ImportScene scene;
    c.setup(scene);
    // Taken after the setup, so that what an import within the setup wrote belongs to the state to
    // be kept.
    const NamedValues before = WrittenInformation(scene);
    EXPECT_EQ(scene.Import(c.fileName, c.package), c.refusal);
    EXPECT_EQ(WrittenInformation(scene), before);
  }
}

TEST(PackageReader, CollectsStatutoryFeeRates) {
  // The outer element has an empty CostName and gives no rate, but its child does, and 25.50
  // becomes 25.5. A cost without a CostRate counts as 0.
  const Entry building = {
      "标准_规费建筑费用.xmdx",
      R"(<r><f CostName=""><f CostName="社会保险费" CostRate="25.50"/></f><f CostName="公积金"/></r>)"};
  const Entry installation = {"标准_规费安装费用.xmdx", R"(<f CostName="公积金" CostRate="12"/>)"};
  const Entry line = {"标准_规费线路费用.xmdx", R"(<f CostName="排污费" CostRate="0.1"/>)"};
  // Each key is the kind of work followed by the cost's name. Line costs are used only when the
  // other two documents are missing, and then under 建筑. A malformed document ends the reading, so
  // the sound one behind it gives nothing, yet the import is still accepted.
  const struct {
    const char* name;
    Entries documents;
    TextMap<CString> rates;
    CString pricingMode = L"综合单价";
  } kCases[] = {
      {"all three",
       {building, installation, line},
       {{L"建筑社会保险费", L"25.5"}, {L"建筑公积金", L"0"}, {L"安装公积金", L"12"}}},
      {"installation without building", {installation, line}, {{L"安装公积金", L"12"}}},
      {"line only", {line}, {{L"建筑排污费", L"0.1"}}},
      {"a malformed one ends the reading", {{building.name, "<r>"}, installation}, {}},
      {"full-cost prices hold their fees", {building}, {}, L"全费用综合单价"},
  };
  for (const auto& [name, documents, rates, pricingMode] : kCases) {
    ImportScene scene;
    // The project gets the package's own pricing mode, because a difference between the two could
    // lead to a refusal.
    scene.SetInfo(ePrjInfoEnum::PricingMode, pricingMode);
    const Bytes package = standin::PackTenderBill(
        {.pricingMode = pricingMode, .reports = {kBillReport}, .otherEntries = documents});
    EXPECT_EQ(scene.Import(L"a.vzk9", package), kAccepted) << name;
    EXPECT_EQ(scene.reader.GetFeeRates(), rates) << name;
  }
}

TEST(PackageReader, ReadsTheFilterRecordsOnceForARenovationBid) {
  ImportScene scene;
  const TextView config = L"工程阶段/技改工程/数据过滤配置.xmdx";
  // The nested 太深 must be ignored, while the element without the attribute gives an empty record.
  scene.files.Write(config,
                    R"(<r><f filterRecord="余物清理"><f filterRecord="太深"/></f><f/></r>)");
  // Empty packages are enough, since the records are read whether or not the import succeeds.
  // Neither .wyrn before the bid phase nor .wyrp within it reads them.
  scene.Import(L"a.wyrn", "");
  scene.SetPhase(ePrjPhaseType::Bid);
  scene.Import(L"a.wyrp", "");
  EXPECT_THAT(scene.reader.GetFilterRecords(), IsEmpty());

  scene.Import(L"a.wyrn", "");
  // The file changes between two imports by the same reader, and the records must remain those of
  // the first reading. They do not come in the order of the file: the empty one is first.
  scene.files.Write(config, R"(<r><f filterRecord="后来的"/></r>)");
  scene.Import(L"a.wyrn", "");
  EXPECT_THAT(scene.reader.GetFilterRecords(), ElementsAre(L"", L"余物清理"));
}

// UnpackPackage writes the entries and nothing more: no copy of the package and no variable list,
// unlike a full import. The two failed calls leave no file in the work folder either.
TEST(PackageReader, UnpacksAWholePackageAndNothingElse) {
  ImportScene scene;
  const auto unpack = [&](const CString& path) {
    return scene.reader.UnpackPackage(path, scene.files.Path(L"work"));
  };
  EXPECT_FALSE(unpack(scene.files.Path(L"missing.vzk9")));
  EXPECT_FALSE(unpack(scene.files.Write(L"text.vzk9", "not a package")));
  EXPECT_TRUE(unpack(scene.files.Write(L"a.vzk9", PackTar(SelfNamed({"x.xmdx", "y.zip"})))));
  EXPECT_THAT(scene.files.Files(),
              ElementsAre(L"a.vzk9", L"text.vzk9", L"work/x.xmdx", L"work/y.zip"));
}

TEST(PackageReader, UnpacksNoEntryOverThePackageItself) {
  // The three entries reach the package by another case, by a path through a parent folder and by
  // a matching subfolder.
  const std::pair<CString, std::string> kCases[] = {
      {L"b.vzk9", "B.vzk9"}, {L"b.vzk9", "x/../b.vzk9"}, {L"bids/b.vzk9", "bids/b.vzk9"}};
  for (const auto& [place, entryName] : kCases) {
    ImportScene scene;
    const Bytes package = PackTar(SelfNamed({entryName}));
    const CString path = scene.files.Write(L"work/" + place, package);
    // The call fails here, whereas a full import passes over such an entry and goes on.
    EXPECT_FALSE(scene.reader.UnpackPackage(path, scene.files.Path(L"work"))) << entryName;
    EXPECT_TRUE(scene.Unpacked(place) == package) << entryName;
  }
}

TEST(PackageReader, UnzipsTheStoredReportsWithFullWidthBrackets) {
  ImportScene scene;
  const auto unzip = [&] {
    return scene.reader.UnzipReportAttachments({}, &scene.project, scene.files.Path(L"work"));
  };
  // Without a stored archive there is nothing to unzip, and an archive without any report counts
  // as a failure too.
  EXPECT_FALSE(unzip());
  scene.project.attachments[file_name::kReportArchive] = PackZip(SelfNamed({"说明.txt"}));
  EXPECT_FALSE(unzip());
  scene.project.attachments[file_name::kReportArchive] =
      PackZip(SelfNamed({"说明.txt", "报表/a(1).trpt", "../b.XML"}));
  EXPECT_TRUE(unzip());
  // Folders are dropped and the brackets of a(1) become full-width. b.XML is taken in spite of its
  // capitals, 说明.txt is not, and the stored archive itself stays beside the reports.
  EXPECT_THAT(scene.files.Files(),
              UnorderedElementsAre(L"work/a（1）.trpt", L"work/b.XML", L"work/报表附件.zip"));
}

}  // namespace
}  // namespace zentrix::test
