// Packages that are incomplete, damaged or hostile, and work folders that get in the way.
#include "import_scene.h"
#include "platform/encoding.h"

namespace zentrix::test {
namespace {

using standin::Entry;
using standin::PackTar;
using standin::PackZip;
using testing::ElementsAre;
using testing::IsEmpty;

// The attributes entry alone, taken from the front of a whole tender bill, lets a case leave out
// or spoil the report archive beside it.
const Entry kBillAttributes = standin::ListTar(TenderBillOf({})).front();
const Entry kProjectAttributes = {"工程属性.xmdx", standin::PackProjectAttributes({})};

// The report holds plain text instead of report data. That is enough here, because the import
// unpacks reports without reading their records.
Entries ConfiguredBill() {
  return {{"清单.trpt", "data"}, {"报表生成配置.xml", standin::PackReportConfig({L"清单"})}};
}

// The files that lie neither among the packages nor in the work folder.
CTextArray Strays(const ImportScene& scene) {
  CTextArray files = scene.files.Files();
  std::erase_if(files, [](TextView f) { return f.starts_with(L"in/") || f.starts_with(L"work/"); });
  return files;
}

// Each case follows two accepted imports into the same work folder, so reports, configuration and
// variables still lie there. A refusal shows that none of them stands in for what the new package
// lacks.
TEST(BadPackage, IsRefusedWhateverAnEarlierImportLeftBehind) {
  // The file name's extension decides which contents are looked for: a complete tender bill is
  // refused as a.tar. The last two cases expect an empty text, which is still a refusal, because
  // an accepted import would give kAccepted. Extensions inside a project file count by case, so
  // 清单.TRPT is no report while 清单.trpt gets one step further.
  const struct {
    CString fileName;
    Bytes package;
    CString refusal;
  } kCases[] = {
      {L"a.vzk9", "not a package", kNoTenderBill},
      {L"a.vzk9", PackTar({{"报表附件.zip", PackZip(ConfiguredBill())}}), kNoProjectDocument},
      {L"a.tar", TenderBillOf(ConfiguredBill()), kNoProjectDocument},
      {L"a.vzk9", PackTar({{"Project.xmdx", "<Project>"}}),
       L"请导入工程阶段为“工程量清单”编制的工程文件！"},
      {L"a.vzk9", PackTar({kBillAttributes}), kNoReportData},
      {L"a.vzk9", PackTar({kBillAttributes, {"报表附件.zip", "not an archive"}}), kNoReportData},
      {L"a.vzk9", TenderBillOf(SelfNamed({"封面.xml", "特高压/清单.trpt"})), kNoReportData},
      {L"a.jz2", "not a package", L"导入工程失败，请导入招标技改工程文件！"},
      {L"a.vhk17", "not a package", L"导入工程失败，请导入配网造价工程文件！"},
      {L"a.VZK", PackTar(SelfNamed({"报表模板.zip"})), L"请导入后缀名为.xls/.xlsx/.vzk文件！"},
      {L"a.jz2", PackTar({kProjectAttributes}), kNoReportData},
      {L"a.jz2", ProjectFileOf(SelfNamed({"清单.TRPT"})), kNoReportData},
      {L"a.jz2", ProjectFileOf(SelfNamed({"清单.trpt"})), L""},
      {L"a.jz2", ProjectFileOf(SelfNamed({"清单.trpt", "报表生成配置.xml"})), L""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    ImportScene scene;
    Entries earlier = ConfiguredBill();
    earlier.push_back({"报表变量列表.xml", R"(<r><g><i 名称="旧的"/></g></r>)"});
    ASSERT_EQ(scene.Import(L"old.vzk9", TenderBillOf(earlier)), kAccepted);
    ASSERT_EQ(scene.Import(L"old.jz2", ProjectFileOf(earlier)), kAccepted);
    // A fresh reader drops what the old one remembers, while the project and the files in the work
    // folder stay.
    scene.reader = {};

    EXPECT_EQ(scene.Import(c.fileName, c.package), c.refusal);
    // The earlier packages listed the variable 旧的, so an empty list proves that the file was
    // written anew in spite of the refusal.
    EXPECT_THAT(scene.WrittenVariables(), IsEmpty());
  }
}

TEST(BadPackage, RefusedWithoutATextLeavesTheCallersMessage) {
  // One package has no configuration, the other has one that holds its own file name instead of
  // XML.
  const Bytes kCases[] = {ProjectFileOf(SelfNamed({"清单.trpt"})),
                          ProjectFileOf(SelfNamed({"清单.trpt", "报表生成配置.xml"}))};
  for (const Bytes& package : kCases) {
    ImportScene scene;
    CString message = L"earlier";
    EXPECT_FALSE(scene.reader.ImportProjectFile(scene.files.Write(L"in/a.jz2", package),
                                                scene.files.Path(L"work"), &scene.project, &message,
                                                false));
    EXPECT_EQ(message, L"earlier");
  }
}

TEST(BadPackage, CutShortIsRefusedOrYieldsTheWholeReport) {
  const Bytes package = standin::PackTenderBill({.reports = {kBillReport}});
  const Bytes report = standin::PackReportData(kBillReport.data);
  // A tar ends in filler blocks, so a cut near the end may lose nothing and the package may still
  // be accepted. Then the report must be complete to the byte. A cut anywhere else has to end in
  // one of three refusals, and a failed unpacking is not among them.
  for (std::size_t length = 0; length < package.size(); ++length) {
    ImportScene scene;
    const CString outcome = scene.Import(L"a.vzk9", package.substr(0, length));
    if (outcome == kAccepted) {
      EXPECT_EQ(scene.Unpacked(L"清单.trpt"), report) << length;
    } else {
      EXPECT_THAT(outcome, testing::AnyOf(kNoTenderBill, kNoProjectDocument, kNoReportData))
          << length;
    }
  }
}

TEST(BadPackage, WithOneDamagedReportIsRefused) {
  // The sound report comes first, so it is already unpacked when the damaged one fails, and it
  // stays in the work folder.
  Bytes archive = PackZip({{"完好.trpt", "data"}, {"损坏.trpt", Bytes(1000, 'x')}});
  const std::string_view name = "损坏.trpt";
  // The step of 2 goes past the start of the compressed data, and flipping bits there leaves the
  // entry listed but impossible to unpack.
  archive[archive.find(name) + name.size() + 2] ^= 0x55;  // The data follows the name.

  ImportScene scene;
  EXPECT_EQ(scene.Import(L"a.vzk9", PackTar({kBillAttributes, {"报表附件.zip", archive}})),
            kUnpackingFailed);
  // The same archive is now tried as one stored in the project, which is the second way reports
  // reach the work folder.
  scene.project.attachments[file_name::kReportArchive] = archive;
  EXPECT_FALSE(scene.reader.UnzipReportAttachments({}, &scene.project, scene.files.Path(L"work")));
  EXPECT_THAT(scene.Reports(), ElementsAre(L"完好.trpt"));
}

TEST(BadPackage, EntriesThatClimbOutLandUnderTheirFileNames) {
  ImportScene scene;
  // Climbing with either slash, an absolute path, a drive letter and a name in GBK bytes are each
  // cut down to the last part of the path.
  const Entries archive =
      SelfNamed({"../a.trpt", "..\\b.trpt", standin::ToUtf8(scene.files.Path(L"c.trpt")),
                 "C:\\d.trpt", standin::ToGbk(L"../清单.trpt")});
  EXPECT_EQ(scene.Import(L"a.vzk9", TenderBillOf(archive)), kAccepted);
  EXPECT_THAT(scene.Reports(),
              ElementsAre(L"a.trpt", L"b.trpt", L"c.trpt", L"d.trpt", L"清单.trpt"));
  EXPECT_THAT(Strays(scene), IsEmpty());
}

TEST(BadPackage, NoConfigurationOrMappedNameLeadsOutOfTheWorkFolder) {
  ImportScene scene;
  Entries archive = ConfiguredBill();
  archive.push_back({"../报表变量列表.xml", "<r/>"});
  EXPECT_EQ(scene.Import(L"a.jz2", ProjectFileOf(archive)), kUnpackingFailed);
  EXPECT_THAT(Strays(scene), IsEmpty());

  const CString nameMap = L"报表列表/变电站工程/招标_技改工程文件报表名称匹配.xmdx";
  // The map would rename 清单 to a file one folder above the work folder. The import has to fail,
  // and the map itself is then the only stray file.
  scene.files.Write(nameMap, R"(<r><m decName="清单" currentName="..\外面"/></r>)");
  EXPECT_EQ(scene.Import(L"a.jz2", ProjectFileOf(ConfiguredBill())), kUnpackingFailed);
  EXPECT_THAT(Strays(scene), ElementsAre(nameMap));
}

TEST(BadPackage, InTheWorkFolderCannotOverwriteItself) {
  ImportScene scene;
  // The first entry differs from the package's own name only by folder and case, and the second
  // bears the name of the archive it is packed in. Written out, either would replace a file that
  // the import reads from.
  const Bytes package = TenderBillOf(SelfNamed({"x/A.vzk9", "报表附件.zip", "清单.trpt"}));
  EXPECT_EQ(scene.ImportPath(scene.files.Write(L"work/a.vzk9", package)), kAccepted);
  EXPECT_EQ(scene.Unpacked(L"a.vzk9"), package);
  EXPECT_EQ(scene.Unpacked(L"报表附件.zip"),
            standin::ContentOf(standin::ListTar(package), "报表附件.zip"));

  // Here the package has the name under which the import writes its variable list, and it must
  // keep its content.
  EXPECT_EQ(scene.ImportPath(scene.files.Write(L"work/变量列表.xml", package)), kNoProjectDocument);
  EXPECT_EQ(scene.Unpacked(L"变量列表.xml"), package);
}

TEST(WorkFolder, AFileThatCannotBeWrittenFailsTheImport) {
  // The text depends on the step that fails: the package's copy and the report archive come before
  // the bill is recognised, the reports and the variable list after it.
  const std::pair<CString, CString> kCases[] = {
      {L"a.vzk9", kNoTenderBill},
      {L"报表附件.zip", kNoTenderBill},
      {L"清单.trpt", kUnpackingFailed},
      {L"变量列表.xml", kUnpackingFailed},
  };
  for (const auto& [blocked, refusal] : kCases) {
    ImportScene scene;
    // Writing a file below that name turns the name into a folder, so no file can be created
    // there.
    scene.files.Write(L"work/" + blocked + L"/makes it a folder", "x");
    EXPECT_EQ(scene.Import(L"a.vzk9", TenderBillOf(ConfiguredBill())), refusal);
  }
}

}  // namespace
}  // namespace zentrix::test
