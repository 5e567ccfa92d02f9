/*
 * Checks when a tender bill is accepted, what it then writes into the project and which of its
 * reports are unpacked. TenderBillOf packs archive entries and attributes, and the scene imports
 * the result after its edition, phase, style and pricing mode are set. Those settings decide
 * together, so a table testing one of them keeps the others at values that pass. The name prompt
 * test instead keeps one scene across imports, because its answer, its question count and the
 * reader's skip setting carry over.
 */
#include "import_scene.h"

namespace zentrix::test {
namespace {

using enum ePrjPhaseType;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

const CString kFullCost = L"全费用综合单价";

Bytes BillWith(const NamedValues& attributes) {
  return TenderBillOf(SelfNamed({"工程项目投标报价汇总表.trpt"}), attributes);
}

TEST(TenderBillImport, TheFileTypeMustSuitThePhase) {
  const CString wantsBill = L"请导入工程阶段为“工程量清单”编制的工程文件！";
  const CString wantsLimit = L"请导入工程类型为“招标控制价”编制的工程文件！";
  // The price limit flag swaps the type a tender wants, from 工程量清单 to 招标控制价, but does not loosen
  // the bid phase, which still asks for 投标报价. Edition 24 also lets a tender take 投标报价 or 结算.
  const struct {
    int edition;
    ePrjPhaseType phase;
    bool asPriceLimit;
    CString fileType;
    CString outcome;
    // Only accepted edition 24 tenders without the price limit flag change this: 投标报价 sets it to 1
    // and 结算 clears it.
    CString bidAsTender = L"as before";
  } kCases[] = {
      {0, Tender, false, L"工程量清单", kAccepted},
      {0, Tender, false, L"投标报价", wantsBill},
      {0, Tender, false, L"招标控制价", wantsBill},
      {0, Tender, true, L"招标控制价", kAccepted},
      {0, Tender, true, L"工程量清单", wantsLimit},
      {0, Bid, false, L"投标报价", kAccepted},
      {0, Bid, true, L"招标控制价", L"请导入工程阶段为“投标报价”编制的工程文件！"},
      {0, Evaluation, false, L"工程量清单", kAccepted},
      {24, Tender, false, L"投标报价", kAccepted, L"1"},
      {24, Tender, false, L"结算", kAccepted, L""},
      {24, Tender, false, L"招标控制价",
       L"请导入工程阶段为“工程量清单”或“投标报价”编制的工程文件！"},
      {24, Tender, true, L"招标控制价", kAccepted},
      {24, Tender, true, L"投标报价", wantsLimit},
      {24, Evaluation, false, L"投标报价", kAccepted},
      {24, Evaluation, false, L"工程量清单", L"请导入后缀名为.kjvy/.vhk17/投标工程量清单文件！"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    ImportScene scene;
    scene.SetEdition(c.edition);
    scene.SetPhase(c.phase);
    scene.project.GetPrjInfo().SetValue(L"投标转招标", L"as before");
    const Bytes package = BillWith({{L"工程类型", c.fileType}, {L"工程名称", L"城东变"}});
    EXPECT_EQ(scene.Import(L"a.vzk9", package, c.asPriceLimit), c.outcome);
    EXPECT_EQ(scene.Value(L"投标转招标"), c.bidAsTender);
    // An accepted price limit must not put its own project name over the tender's, so acceptance
    // alone is not enough.
    const bool takesName = c.outcome == kAccepted && !c.asPriceLimit;
    EXPECT_EQ(scene.Value(L"报表工程名称"), takesName ? L"城东变" : L"");
  }
}

TEST(TenderBillImport, ThePricingModeMustBeTheProjects) {
  const CString notComposite =
      L"软件严格依照Norvel清单计价规范进行校验，不支持非“综合单价”的组价方式！";
  // A project without a mode falls back on the edition: 综合单价 in edition 0, 全费用综合单价 in edition 15.
  // A file without a mode passes as .gvx2 but not as .GVX2, so that allowance depends on the
  // letter case of the extension.
  const struct {
    int edition;
    CString fileName, projectMode, fileMode, outcome;
  } kCases[] = {
      {0, L"a.vzk9", kFullCost, kFullCost, kAccepted},
      {0, L"a.gvx2", kFullCost, L"综合单价", L"请导入组价方式为“全费用综合单价”的文件!"},
      {0, L"a.vzk9", L"", L"综合单价", kAccepted},
      {0, L"a.vzk9", L"", kFullCost, notComposite},
      {0, L"a.gvx2", L"综合单价", L"", kAccepted},
      {0, L"a.GVX2", L"综合单价", L"", notComposite},
      {15, L"a.vzk9", L"", kFullCost, kAccepted},
      {15, L"a.vzk9", L"", L"综合单价",
       L"软件严格依照Norvel清单计价规范进行校验，不支持非“全费用综合单价”的组价方式！"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    ImportScene scene;
    scene.SetEdition(c.edition);
    scene.SetInfo(ePrjInfoEnum::PricingMode, c.projectMode);
    EXPECT_EQ(scene.Import(c.fileName, BillWith({{L"组价方式", c.fileMode}})), c.outcome);
  }
}

TEST(TenderBillImport, TheProjectTypeMustSuitTheStyle) {
  // The match is not plain equality: style 7 takes a bill of type 8, and style 6 takes type 7 but
  // not 8. In edition 15 styles 9 and 15 both take 变电站工程, and a refusal names the type that the
  // style wanted.
  const struct {
    int edition;
    CString style, projectType, outcome;
  } kCases[] = {
      {0, StyleNamed(16), StyleNamed(18), kOtherProjectType},
      {0, StyleNamed(7), StyleNamed(8), kAccepted},
      {0, StyleNamed(6), StyleNamed(7), kAccepted},
      {0, StyleNamed(6), StyleNamed(8), kOtherProjectType},
      {0, L"", StyleNamed(16), kOtherProjectType},
      {24, StyleNamed(16), StyleNamed(18), kOtherProjectType},
      {15, StyleNamed(15), L"变电站工程", kAccepted},
      {15, StyleNamed(9), L"变电站工程", kAccepted},
      {15, StyleNamed(16), StyleNamed(7), L"请导入项目划分为“变电站工程”的清单计价工程文件"},
      {15, StyleNamed(17), L"变电站工程", L"请导入项目划分为“通信线路工程”的清单计价工程文件"},
      {15, StyleNamed(18), L"变电站工程", L"请导入项目划分为“通信站工程”的清单计价工程文件"},
      {15, StyleNamed(19), L"变电站工程", L"请导入项目划分为“架空输电线路工程”的清单计价工程文件"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    ImportScene scene;
    scene.SetEdition(c.edition);
    scene.SetInfo(ePrjInfoEnum::Style, c.style);
    // Both sides carry the same pricing mode, so a refusal here can only come from the project
    // type. Edition 15 would turn down 综合单价.
    scene.SetInfo(ePrjInfoEnum::PricingMode, kFullCost);
    const Bytes package = BillWith({{L"项目类型", c.projectType}, {L"组价方式", kFullCost}});
    EXPECT_EQ(scene.Import(L"a.vzk9", package), c.outcome);
    // The project keeps its own style even when a different type is accepted, such as type 8 under
    // style 7.
    EXPECT_EQ(scene.StyleText(), c.style);
  }
}

TEST(TenderBillImport, AProjectWithoutAStyleTakesTheFilesWhereTheEditionAllows) {
  ImportScene scene;
  scene.SetEdition(24);
  // Edition 0 refuses a bill for a project with an empty style, as the table above shows; edition
  // 24 takes the style from the bill.
  scene.SetInfo(ePrjInfoEnum::Style, L"");
  EXPECT_EQ(scene.Import(L"a.kjvy", BillWith({{L"项目类型", L"通信站工程"}})), kAccepted);
  EXPECT_EQ(scene.StyleText(), L"通信站工程");
}

TEST(TenderBillImport, AsksAboutAnotherProjectName) {
  ImportScene scene;
  scene.SetInfo(ePrjInfoEnum::ProjectName, L"城东变");
  win32::Answer answer = win32::Answer::No;
  int questions = 0;
  // answer is captured by reference, so assigning to it later changes the reply to the next
  // question without installing a new callback.
  scene.user = [&](TextView question, TextView caption) {
    EXPECT_EQ(question, L"当前导入招标工程量清单与该单项工程名称存在差异，是否继续导入？");
    EXPECT_EQ(caption, L"提示");
    ++questions;
    return answer;
  };
  const Bytes other = BillWith({{L"工程名称", L"城西变"}});

  EXPECT_EQ(scene.Import(L"a.vzk9", other), L"名称不一致提示");
  EXPECT_EQ(scene.Value(L"报表工程名称"), L"");
  // Closing the prompt without an answer lets the import go on; No is the reply that stops it and
  // leaves the name empty.
  answer = win32::Answer::Dismissed;
  EXPECT_EQ(scene.Import(L"a.vzk9", other), kAccepted);
  EXPECT_EQ(scene.Import(L"a.vzk9", BillWith({{L"工程名称", L"城东变"}})), kAccepted);
  scene.reader.SetSkipNamePrompt(true);
  EXPECT_EQ(scene.Import(L"a.vzk9", other), kAccepted);
  // The two questions come from the No and Dismissed imports. Neither the equal name nor the
  // import with the prompt switched off may ask.
  EXPECT_EQ(questions, 2);
}

TEST(TenderBillImport, ChoosesReportsByTheirNamesInTheArchive) {
  // Folder names steer the choice. Edition 0 leaves out the 特高压 and 全费用综合单价 folders, while edition
  // 15 takes them and drops 报表. The 通信站工程 folder also needs style 18, and 完整模板 is left out in all
  // three rows.
  const Entries archive =
      SelfNamed({"报表/清单(一).trpt", "封面.xml", "完整模板/填表须知.xml",
                 "全费用综合单价/工程项目投标报价汇总表.trpt", "特高压/线路.trpt",
                 "特高压/通信站工程/通信.trpt", "工程量清单综合单价人、材、机组成表.TRPT"});
  const struct {
    int edition;
    int style;
    CTextArray reports;
  } kCases[] = {
      {0, 16, {L"清单(一).trpt", L"封面.xml", L"工程量清单综合单价人、材、机组成表2015.TRPT"}},
      {15, 16, {L"封面.xml", L"工程项目投标报价汇总表.trpt", L"线路.trpt"}},
      {15, 18, {L"封面.xml", L"工程项目投标报价汇总表.trpt", L"线路.trpt", L"通信.trpt"}},
  };
  for (const auto& c : kCases) {
    ImportScene scene;
    scene.SetEdition(c.edition);
    scene.SetStyle(c.style);
    scene.SetInfo(ePrjInfoEnum::PricingMode, kFullCost);
    const CString package = scene.files.Write(
        L"a.vzk9",
        TenderBillOf(archive, {{L"项目类型", StyleNamed(c.style)}, {L"组价方式", kFullCost}}));
    // The words in the work folder's own name must not count.
    const CString folder = L"特高压通信站工程的完整模板";
    // The reader is called directly because the test has to choose the name of the work folder.
    ASSERT_TRUE(scene.reader.ImportProjectFile(package, scene.files.Path(folder), &scene.project,
                                               nullptr, false));
    // The folder also holds the package and three other files. Listing them allows an exact
    // comparison, which fails on any report too many.
    CTextArray expected = {L"a.vzk9", L"Project.xmdx", L"报表附件.zip", L"变量列表.xml"};
    expected.insert(expected.end(), c.reports.begin(), c.reports.end());
    EXPECT_THAT(scene.files.Files(folder), UnorderedElementsAreArray(expected));
  }
}

TEST(TenderBillImport, UnpacksTheSiblingProductsReportsByItsConfiguration) {
  const NamedValues sibling = {{L"软件名称", L"VelkorQuotrix软件"}};
  Entries archive = SelfNamed(
      {"特高压/工程量清单综合单价人、材、机组成表.trpt", "预览/组成表.xml", "未列出.trpt"});
  ImportScene scene;
  // The archive does contain reports, but for this product they count only when a configuration
  // lists them.
  EXPECT_EQ(scene.Import(L"a.vzk9", TenderBillOf(archive, sibling)), kNoReportData);

  archive.push_back(
      {"报表生成配置.xml", R"(<c><Report 是否报表="True" 显示="True" 数据文件="特高压\"
      报表预览格式文件="预览\" 名称="工程量清单综合单价人、材、机组成表" 显示名称="组成表"/></c>)"});
  // The listed report is unpacked although it lies under 特高压, and its .trpt gains 2015. The
  // display name 组成表 finds the .xml, and 未列出.trpt stays packed.
  EXPECT_EQ(scene.Import(L"a.vzk9", TenderBillOf(archive, sibling)), kAccepted);
  EXPECT_THAT(scene.Reports(),
              ElementsAre(L"工程量清单综合单价人、材、机组成表2015.trpt", L"组成表.xml"));
}

}  // namespace
}  // namespace zentrix::test
