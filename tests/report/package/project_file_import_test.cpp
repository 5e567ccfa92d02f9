/*
 * Imports packed project files into a test project and checks the returned message, the project's
 * info values and the reports left in the work folder. The table tests build a new ImportScene for
 * each row, so nothing one row writes reaches the next. A row sets the edition, style or phase
 * first, then packs attributes into bytes and imports them under a file name whose extension takes
 * part in the decision. The BatchImport tests start from BatchScene instead, where an accepted
 * file also shapes the project and its program.
 */
#include "frame/settings.h"
#include "import_scene.h"

namespace zentrix::test {
namespace {

using enum ePrjPhaseType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Expected in two different cases: a second batch file whose nature differs from the first one's,
// and an import with the model service withdrawn. The message alone does not tell them apart.
const CString kOtherNature = L"当前工程不可导入，请导入相同工程性质的文件！";

Bytes FileWith(const NamedValues& attributes) {
  return standin::PackProjectFile(attributes, {kBillReport});
}

// Names are given without an extension, and one name can come out as both a .trpt and an .xml. The
// region is fixed at 全国版 so that callers vary only the reports.
Bytes FileOfReports(const std::vector<CString>& names) {
  std::vector<standin::Report> reports;
  for (const CString& name : names) reports.push_back({.name = name});
  return standin::PackProjectFile({{L"地区插件", L"全国版"}}, reports);
}

TEST(ProjectFileImport, ARenovationFileMustSuitTheProjectsNatureAndStyle) {
  using enum eBaoPrjTypeEnum;
  // With None, the file's division is held against the project's style 12, so StyleNamed(13) is
  // refused. The .wyrp row has the right division and fails over its budget type 估算. GridOverhaul
  // refuses 技改 in a .wyrn but takes it in a .jz2, even with division 13.
  const struct {
    CString fileName;
    eBaoPrjTypeEnum programType;
    CString nature, division, budgetType, outcome;
  } kCases[] = {
      {L"a.wyrn", None, L"", StyleNamed(12), L"初设概算", kAccepted},
      {L"a.wyrn", None, L"", StyleNamed(13), L"初设概算", kOtherProjectType},
      {L"a.wyrp", None, L"", StyleNamed(12), L"估算", L"招、投标版软件只支持初设概算/施工图预算"},
      {L"a.wyrn", GridRenovation, L"技改", StyleNamed(12), L"估算", kAccepted},
      {L"a.wyrn", QinghaiRenovation, L"检修", StyleNamed(12), L"估算", kOtherProjectType},
      {L"a.wyrn", NetworkOverhaul, L"检修", StyleNamed(12), L"估算", kAccepted},
      {L"a.wyrn", GridOverhaul, L"技改", StyleNamed(12), L"估算", kOtherProjectType},
      {L"a.jz2", GridOverhaul, L"技改", StyleNamed(13), L"估算", kAccepted},
  };
  for (const auto& c : kCases) {
    // c has to be a reference: &c - kCases is the row's index only while c is the array element
    // itself.
    SCOPED_TRACE(&c - kCases);
    ImportScene scene;
    scene.SetStyle(12);
    if (c.programType != None) scene.SetProgramType(c.programType);
    const Bytes package = FileWith({{L"工程性质", c.nature},
                                    {L"项目划分", c.division},
                                    {L"预算类型", c.budgetType},
                                    {L"工程名称", L"主变改造"}});
    EXPECT_EQ(scene.Import(c.fileName, package), c.outcome);
    // A refused file must leave the name empty, so this fails if the name is copied before the
    // checks have passed.
    EXPECT_EQ(scene.Value(L"报表工程名称"), c.outcome == kAccepted ? L"主变改造" : L"");
  }
}

TEST(ProjectFileImport, ANetworkFileMustComeFromTheInstalledRegion) {
  const CString otherRegion = L"请导入由当前插件版Tavrel编制的Tavrel2017工程文件!";
  // For .vhk17 the plugin 青海版 passes and 上海版 does not, while .xvmr18 takes 上海版 as well. That last
  // row still expects an empty dismantling mode although its package carries 按清单, so being
  // accepted is not enough for the mode to be taken over.
  const struct {
    CString fileName, plugin, outcome, dismantlingMode;
  } kCases[] = {
      {L"a.vhk17", L"青海版", kAccepted, L"按清单"},
      {L"a.vhk17", L"上海版", otherRegion, L""},
      {L"a.vzk", L"青海版", otherRegion, L""},
      {L"a.xvmr18", L"上海版", kAccepted, L""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    ImportScene scene;
    scene.SetEdition(5);
    const Bytes package = FileWith({{L"地区插件", c.plugin}, {L"拆除编制方式", L"按清单"}});
    EXPECT_EQ(scene.Import(c.fileName, package), c.outcome);
    EXPECT_EQ(scene.Value(L"拆除编制方式"), c.dismantlingMode);
    // In edition 5 even an accepted network file leaves the style alone; in edition 24, tested
    // next, it can replace it.
    EXPECT_EQ(StyleOf(scene.project), kSubstation);
  }
}

TEST(ProjectFileImport, TheEditionOfAnyRegionChecksThePhaseAndSetsTheStyle) {
  const CString substation = StyleNamed(16);
  const CString network = StyleNamed(9);
  const struct {
    ePrjPhaseType phase;
    bool asPriceLimit;
    // The same text is put into the project before the import, so a row that keeps this default
    // expects the value to stay untouched. The first row expects it to be cleared instead, which
    // an empty starting value could not show.
    CString filePhase, outcome, style, bidAsTender = L"as before";
    // Starts equal to substation, so rows expecting network prove that the style was replaced. One
    // price limit row empties it: with no style to keep, the project gets StyleNamed(9) despite
    // the flag. Fields are filled by position, so that row has to repeat the default before this
    // one.
    CString styleBefore = StyleNamed(16);
  } kCases[] = {
      {Tender, false, L"招标控制价", kAccepted, network, L""},
      {Tender, false, L"投标报价", kAccepted, network, L"1"},
      {Tender, false, L"工程量清单", L"请导入后缀名为.vhk17/招标工程量清单文件！", substation},
      // A price limit belongs to the tender already in the project, and so goes by its style.
      {Tender, true, L"招标控制价", kAccepted, substation},
      {Tender, true, L"投标报价", kAccepted, substation},
      {Tender, true, L"招标控制价", kAccepted, network, L"as before", L""},
      {Evaluation, false, L"投标报价", kAccepted, network},
      {Bid, false, L"招标控制价", L"请导入后缀名为.vhk17/投标工程量清单文件！", substation},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    ImportScene scene;
    scene.SetEdition(24);
    scene.SetPhase(c.phase);
    scene.SetInfo(ePrjInfoEnum::Style, c.styleBefore);
    scene.project.GetPrjInfo().SetValue(L"投标转招标", L"as before");
    const Bytes package = FileWith({{L"工程阶段", c.filePhase}});
    EXPECT_EQ(scene.Import(L"a.vhk17", package, c.asPriceLimit), c.outcome);
    EXPECT_EQ(scene.Value(L"投标转招标"), c.bidAsTender);
    EXPECT_EQ(scene.StyleText(), c.style);
  }
}

// The tender sets the style of a project without one; its price limit then keeps it.
TEST(ProjectFileImport, APriceLimitAfterATenderKeepsTheTendersStyle) {
  ImportScene scene;
  scene.SetEdition(24);
  scene.SetInfo(ePrjInfoEnum::Style, L"");
  // ASSERT stops the test here, because the price limit's result says nothing unless the tender
  // was accepted and set the style.
  ASSERT_EQ(scene.Import(L"招标.vzk9", standin::PackTenderBill({.reports = {kBillReport}})),
            kAccepted);
  ASSERT_EQ(scene.StyleText(), StyleNamed(16));
  EXPECT_EQ(scene.Import(L"控制价.vhk17", FileWith({{L"工程阶段", L"招标控制价"}}), true),
            kAccepted);
  // On an empty style the same price limit file gives StyleNamed(9), as the table above shows, so
  // 16 can only be left from the tender.
  EXPECT_EQ(scene.StyleText(), StyleNamed(16));
}

TEST(ProjectFileImport, AnIndustryNetworkFileMustFollowTheChosenRules) {
  const CString otherRules = L"导入工程失败，请导入与选择的行业配网类型相匹配的文件";
  // In edition 5 rules 2 go with .xvmr18 and rules 1 with .yvmr20; crossing them is refused.
  // Edition 0 accepts .xvmr18 under rules 1, so the match is not demanded there.
  const struct {
    int edition;
    int chosenRules;
    CString fileName, outcome;
  } kCases[] = {
      {5, 2, L"a.xvmr18", kAccepted}, {5, 2, L"a.yvmr20", otherRules},
      {5, 1, L"a.yvmr20", kAccepted}, {5, 1, L"a.xvmr18", otherRules},
      {0, 1, L"a.xvmr18", kAccepted},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    ImportScene scene;
    scene.SetEdition(c.edition);
    scene.SetStyle(11);
    // The project holds the type's text without the words of StyleNamed(11). A value stored with
    // them would not be in the form the batch test below reads back.
    scene.SetInfo(ePrjInfoEnum::IndustryNetworkType,
                  RemoveAll(eHyPwTypeEnumToText(eHyPwTypeEnum{c.chosenRules}), StyleNamed(11)));
    EXPECT_EQ(scene.Import(c.fileName, FileWith({})), c.outcome);
  }
}

TEST(ProjectFileImport, UnpacksWhatTheConfigurationShows) {
  // Several entries are decoys: 甲 exists in three places, and 预览/封面.trpt, 隐藏.trpt and 分组.trpt must
  // stay packed. SelfNamed makes an entry's content its own path, which later shows where an
  // unpacked file came from.
  Entries archive =
      SelfNamed({"预览/甲.xml", "数据/甲.xml", "数据/甲.trpt", "数据/乙(一).trpt", "数据/丙.trpt",
                 "预览/封面.xml", "预览/封面.trpt", "隐藏.trpt", "分组.trpt", "甲.trpt"});
  // The xml delimiter is needed because 乙(一) is followed by a quote, and that pair of characters
  // would end a plain raw string. The first Report sits in a Folder that is no report itself, yet
  // it is still read; the one inside Group is not.
  archive.push_back({"报表生成配置.xml", R"xml(<Config>
      <Folder 是否报表="False" 显示="True" 名称="隐藏">
        <Report 是否报表="True" 显示="True" 数据文件="数据\" 报表预览格式文件="预览\"
                名称="甲" 显示名称="乙(一)" 文件名称="丙"/>
      </Folder>
      <Report 是否报表="True" 显示="True" 报表类型="自由报表" 报表预览格式文件="预览/" 名称="封面"/>
      <Report 是否报表="True" 显示="False" 名称="隐藏"/>
      <Group><Report 是否报表="True" 显示="True" 名称="分组"/></Group>
      <Options 是否报表="True" 显示="True" 名称="分组"/>
    </Config>)xml"});
  ImportScene scene;
  EXPECT_EQ(scene.Import(L"a.jz2", ProjectFileOf(archive)), kAccepted);
  // One Report yields three .trpt files, from its name 甲, display name 乙(一) and file name 丙, with
  // the brackets turned full-width. 封面 is a 自由报表 and gives only its .xml.
  EXPECT_THAT(scene.Reports(), UnorderedElementsAre(L"甲.xml", L"甲.trpt", L"乙（一）.trpt",
                                                    L"丙.trpt", L"封面.xml"));
  // The contents prove that the folders in the configuration were followed: the data folder wins
  // over the 甲.trpt at the root, and the .xml comes from the preview folder, not from 数据.
  EXPECT_EQ(scene.Unpacked(L"甲.trpt"), "数据/甲.trpt");
  EXPECT_EQ(scene.Unpacked(L"甲.xml"), "预览/甲.xml");
}

TEST(ProjectFileImport, LeavesOutTheOverviewOfAnIndustryNetworkTender) {
  const struct {
    CString fileName;
    ePrjPhaseType phase;
    bool unpacked;
  } kCases[] = {{L"a.xvmr18", Tender, false}, {L"a.xvmr18", Bid, true}, {L"a.vhk17", Tender, true}};
  for (const auto& c : kCases) {
    ImportScene scene;
    scene.SetPhase(c.phase);
    scene.installation.edition = L"Norvel全国";
    EXPECT_EQ(scene.Import(c.fileName, FileOfReports({L"总览", L"清单"})), kAccepted);
    // Find gives an index, so 0 already means found and a negative result means absent.
    EXPECT_EQ(scene.Reports().Find(L"总览.trpt") >= 0, c.unpacked) << &c - kCases;
  }
}

TEST(ProjectFileImport, RenamesReportsForTheHost) {
  const CString composition = L"工程量清单综合单价人、材、机组成表";
  // Only the .jz2 without a program type uses the name table: 清单(一) matches the full-width 清单（一）
  // there and comes out as 工程量清单(二) with plain brackets. The other rows just widen the brackets,
  // and the second adds 2015 to the composition report.
  const struct {
    CString fileName;
    int edition;
    bool hasProgramType;
    CString bill, compositionSuffix;
  } kCases[] = {
      {L"a.jz2", 0, false, L"工程量清单(二)", L""},
      {L"a.jz2", 24, true, L"清单（一）", L"2015"},
      {L"a.xvmr18", 0, false, L"清单（一）", L""},
  };
  for (const auto& c : kCases) {
    ImportScene scene;
    scene.SetEdition(c.edition);
    if (c.hasProgramType) scene.SetProgramType(eBaoPrjTypeEnum::GridRenovation);
    // The second entry has no currentName; the first row expects that report to keep its name.
    scene.files.Write(L"报表列表/变电站工程/招标_技改工程文件报表名称匹配.xmdx",
                      R"(<r><m decName="清单（一）" currentName="工程量清单（二）"/>
                            <m decName="工程量清单综合单价人、材、机组成表"/></r>)");
    EXPECT_EQ(scene.Import(c.fileName, FileOfReports({L"清单(一)", composition})), kAccepted);
    const CString renamed = composition + c.compositionSuffix;
    EXPECT_THAT(scene.Reports(), UnorderedElementsAre(c.bill + L".trpt", c.bill + L".xml",
                                                      renamed + L".trpt", renamed + L".xml"));
  }
}

TEST(ProjectFileImport, FiltersTheUnpackedReports) {
  ImportScene scene;
  // The rule lists 平整场地 and the one record left is 挖土方, so listed values are removed, not kept.
  scene.importRules.Add(L"招标", L"变电站工程",
                        {L"清单.trpt", {{L"fieldCheck", L"项目名称", {L"平整场地"}}}});
  ASSERT_EQ(scene.Import(L"a.jz2", FileWith({})), kAccepted);
  karbel::access::CTrptDocument report;
  report.LoadFromFile(scene.files.Path(L"work/清单.trpt"));
  ASSERT_EQ(report.GetRecordCount(), 1);
  EXPECT_EQ(report.GetFieldOfStr(0, L"项目名称"), L"挖土方");
}

// Setting 导入方式 to 招标批量 is what makes these imports batch ones; it must be in place before Import
// is called.
struct BatchScene : ImportScene {
  BatchScene() {
    SetEdition(5);
    project.GetPrjInfo().SetValue(L"导入方式", L"招标批量");
  }

  // Of the program: its type, year and voltage.
  CTextArray Program() {
    const IPrjInfo& info = model->GetInfo();
    return {info.GetValue(eProgramEnumToText(eProgramEnum::ProgramType)),
            info.GetValue(ePrjInfoEnumToText(ePrjInfoEnum::Year)),
            info.GetValue(eProgramEnumToText(eProgramEnum::Voltage))};
  }
};

TEST(BatchImport, ARenovationFileShapesTheProjectAndItsProgram) {
  BatchScene scene;
  const Bytes package = FileWith({{L"工程性质", L"检修"},
                                  {L"项目划分", StyleNamed(13)},
                                  {L"编制人", L"省设计院"},
                                  {L"新建工程时间", L"2019-12-30"},
                                  {L"新建时间", L"2021-03-01"},
                                  {L"电压等级", L"110kV"}});
  EXPECT_EQ(scene.Import(L"a.jz2", package), kAccepted);
  EXPECT_EQ(scene.StyleText(), StyleNamed(13));
  EXPECT_EQ(ProgramTypeTextOf(scene.project), L"青海检修工程");
  EXPECT_EQ(scene.Info(ePrjInfoEnum::RenovationDataType),
            eJGDataTypeEnumToText(eJGDataTypeEnum{2}));
  EXPECT_EQ(scene.Info(ePrjInfoEnum::CompiledBy), L"省设计院");
  // Two dates are in the file, and the year comes from 新建时间 (2021), not from 新建工程时间 (2019).
  EXPECT_EQ(scene.Info(ePrjInfoEnum::Year), L"2021");
  EXPECT_THAT(scene.Program(), ElementsAre(L"青海检修工程", L"2021", L"110kV"));

  // The same scene is used on purpose: the project is now 检修, so a 技改 file is refused and its 35kV
  // must not reach the program.
  EXPECT_EQ(scene.Import(L"b.jz2", FileWith({{L"工程性质", L"技改"}, {L"电压等级", L"35kV"}})),
            kOtherNature);
  EXPECT_THAT(scene.Program(), ElementsAre(L"青海检修工程", L"2021", L"110kV"));
}

TEST(BatchImport, AnIndustryNetworkFileChoosesTheRules) {
  // Here the file decides what the non-batch test had to choose beforehand. Both extensions lead
  // to the same style and program type and differ only in the rules.
  for (const auto& [fileName, rules] : {std::pair{L"a.xvmr18", 2}, {L"a.yvmr20", 1}}) {
    BatchScene scene;
    EXPECT_EQ(scene.Import(fileName, FileWith({})), kAccepted);
    EXPECT_EQ(scene.StyleText(), StyleNamed(11));
    EXPECT_EQ(scene.Info(ePrjInfoEnum::IndustryNetworkType) + StyleNamed(11),
              eHyPwTypeEnumToText(eHyPwTypeEnum{rules}));
    EXPECT_EQ(ProgramTypeOf(scene.project), eBaoPrjTypeEnum{3});
  }
}

TEST(BatchImport, ACableLineBillMakesAGeneralLineProject) {
  BatchScene scene;
  // StyleNamed(8) in the bill becomes style 7 in the project, and the year 2022 is cut out of
  // 2022年5月.
  const Bytes package = TenderBillOf(SelfNamed({"清单.trpt"}), {{L"项目类型", StyleNamed(8)},
                                                                {L"组价方式", L"全费用综合单价"},
                                                                {L"编制单位", L"省设计院"},
                                                                {L"编制时间", L"2022年5月"},
                                                                {L"电压等级", L"220kV"}});
  EXPECT_EQ(scene.Import(L"a.kjvy", package), kAccepted);
  EXPECT_EQ(scene.StyleText(), StyleNamed(7));
  EXPECT_EQ(scene.Info(ePrjInfoEnum::PricingMode), L"全费用综合单价");
  EXPECT_EQ(scene.Info(ePrjInfoEnum::CompiledBy), L"省设计院");
  EXPECT_THAT(scene.Program(),
              ElementsAre(eBaoPrjTypeEnumToText(eBaoPrjTypeEnum{2}), L"2022", L"220kV"));
}

TEST(BatchImport, SkipsTheChecksOfTheFileKindInTheTenderPhaseOnly) {
  BatchScene scene;
  EXPECT_EQ(scene.Import(L"a.wyrn", "not a package"), L"导入工程失败，请导入文件！");
  EXPECT_EQ(scene.Import(L"a.wyrn", FileWith({})), kAccepted);
  // The import is repeated with the same name and bytes, so the phase is the only setting changed
  // between acceptance and refusal.
  scene.SetPhase(Bid);
  EXPECT_EQ(scene.Import(L"a.wyrn", FileWith({})), kOtherProjectType);
}

TEST(BatchImport, NeedsTheModelService) {
  BatchScene scene;
  // With the service gone, a file that would otherwise set style 11 must change nothing: the style
  // stays and no report is unpacked.
  scene.serviceManager->Withdraw(IModelSercice::kName);
  EXPECT_EQ(scene.Import(L"a.xvmr18", FileWith({})), kOtherNature);
  EXPECT_EQ(StyleOf(scene.project), kSubstation);
  EXPECT_THAT(scene.Reports(), IsEmpty());
}

}  // namespace
}  // namespace zentrix::test
