#include "checks/project/project_analysis.h"

#include <gtest/gtest.h>

#include "frame/settings.h"
#include "packer/packer.h"
#include "platform/encoding.h"
#include "report/package/package_reader.h"
#include "report/report_import.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using Key = ePrjInfoEnum;
using Phase = ePrjPhaseType;
using Rows = std::vector<Row>;
using unit_key::kTender;

constexpr wchar_t kTenderFile[] = L"招标.vzk9";

Row Item(const CString& code, const CString& amount = L"4", const CString& total = L"100") {
  return {{}, code, L"挖土方", L"三类土", L"m3", amount, L"25", total};
}

const Rows kWithGaps{Item(L"BT1101A01005"), Item(L"BT1101A01007")};
const Rows kInOrder{Item(L"BT1101A01001"), Item(L"BT1101A01002")};
const Rows kRepeating(2, Item(L"BT1101A01001"));

standin::Bytes ArchiveOf(const Rows& rows) {
  standin::ReportData data{.fields = {{L"项目编码"}}};
  for (const Row& row : rows) data.rows.push_back({row.code});
  return standin::PackZip({{standin::ToUtf8(kBill) + ".trpt", PackReportData(data)}});
}

CTextArray InfoOf(auto& holder, std::initializer_list<Key> keys) {
  CTextArray values;
  for (const Key key : keys) values.push_back(Info(holder, key));
  return values;
}

struct ProgressLog : IProgresser {
  bool SetProgressText(const CString& text, int /*step*/) override {
    texts.push_back(text);
    return true;
  }
  void CheckProjectData(IProgresser*, const CString&, IProject*) override {}

  CTextArray texts;
};

// A project whose tender and bids may each hold a bill, a dismantling bill and the other items.
struct Evaluation {
  Evaluation() {
    Relate(host.StyleText());
    for (const wchar_t* name : {kBill, kDismantling}) {
      host.items.AddBillItems(name, {},
                              {{.key = L"amount"},
                               {.key = L"code-repeat"},
                               {.key = L"character", .tolerated = true},
                               {.key = L"comprice-logic"},
                               {.key = L"noamount-logic"}});
    }
    host.items.AddBillItems(kBill, {.compare = true},
                            {{.key = L"err-lack"}, {.key = L"err-new"}, {.key = L"cmp_amount"}});
  }

  void Relate(TextView styleKey) {
    for (const Phase kind : {Phase::Tender, Phase::Bid}) {
      host.relations.Add(styleKey, kind,
                         {.tenderCheckColumn = L"1",
                          .displayName = L"清单",
                          .bidCheckColumn = L"1",
                          .compareColumn = L"1",
                          .tableName = kBill,
                          .comparesRows = true});
      host.relations.Add(styleKey, kind,
                         {.displayName = L"拆除", .tableName = kDismantling, .comparesRows = true});
      host.relations.Add(styleKey, kind, {.tableName = kOtherItems});
    }
  }

  void Analyse() { analysis.CheckProjectData(&progress, {}, &project); }

  // Gives the number of codes changed.
  int RunTender(const Rows& rows) {
    host.AddTable(kTender, kBill, rows);
    project.attachments[file_name::kTenderReportArchive] = ArchiveOf(rows);
    Analyse();
    return analysis.GetResequenceResult(&log, &project);
  }

  standin::Unit& AddBid(const Rows& rows) {
    host.SetPhase(Phase::Bid);
    standin::Unit& unit = host.AddUnit(L"投标人");
    host.AddTable(unit.GetId(), kBill, rows);
    return unit;
  }

  // Imports the package's bill as the tender, and keeps its files as the host does.
  void ImportTender(const standin::Bytes& package, TextView folder) {
    const CString path = host.files.Write(kTenderFile, package);
    const CString work = host.files.Path(folder) + L"/";
    CString refusal;
    ASSERT_TRUE(CTrptZipAnalysis().ImportProjectFile(path, work, &project, &refusal, false))
        << refusal;
    project.Attach(kTenderFile, path);
    project.sourceFiles = {kTenderFile};
    project.Attach(file_name::kTenderReportArchive, work + file_name::kReportArchive);
    CTrptToQuantity().Import(Concat(work, kBill, L".trpt"), &project,
                             &host.AddTable(kTender, kBill, {}), ImportMode::Standard, nullptr);
  }

  // A fee table with one check, which wants a rate of 3 %.
  void AddDaywork(TextView unitKey, const CString& rate) {
    host.items.AddFeeItems(kOtherItems, {},
                           {{.key = L"计日工", .rules = {{L"[remark]=3%", L"费率应为3%"}}}});
    host.AddTable(unitKey, kOtherItems, {{.order = L"1", .name = L"计日工", .remark = rate}},
                  kFeeTable);
  }

  CTextArray TenderCodes() {
    return ColumnOf(*project.GetQuantityMgr(kTender, kBill), field::kCode);
  }

  TestHost host;
  standin::Project& project = host.project;
  CtrptAnalysis analysis;
  ProgressLog progress;
  CString log;
};

class ProjectAnalysisTest : public testing::Test, protected Evaluation {};

TEST_F(ProjectAnalysisTest, BidsAgainstARenumberedTenderEndInEachStatus) {
  EXPECT_EQ(RunTender(kWithGaps), 2);
  EXPECT_EQ(log,
            Concat(kBill, L"：\n    BT1101A01005 → BT1101A01001\n    BT1101A01007 → BT1101A01002"));
  EXPECT_EQ(progress.texts, CTextArray{L"正在检测工程数据..."});
  EXPECT_EQ(InfoOf(project, {Key::TenderStatus, Key::TenderErrors, Key::TenderWarnings}),
            (CTextArray{eZbFileStatusToText(eZbFileStatus::Passed), L"0", L"0"}));
  EXPECT_EQ(standin::ListZip(project.attachments[file_name::kTenderReportArchive]),
            standin::ListZip(ArchiveOf(kInOrder)));

  using enum eTbFileStatus;
  Row undescribed = kInOrder[1];
  undescribed.character.clear();
  const struct {
    const char* what;
    Rows rows;
    eTbFileStatus status;
    CTextArray counts;  // Errors, warnings, logic errors; lacking, new, differing.
  } kCases[] = {
      {"faithful", kInOrder, ComparePassed, {L"0", L"0", L"0", L"0", L"0", L"0"}},
      {"careless",
       {Item(L"BT1101A01001", L"4", L"90"), undescribed},
       ComparePassed,
       {L"0", L"1", L"1", L"0", L"0", L"0"}},
      {"on the old codes", kWithGaps, CompareFailed, {L"0", L"0", L"0", L"2", L"2", L"0"}},
      {"one item, changed",
       {Item(L"BT1101A01001", L"8", L"200")},
       CompareFailed,
       {L"0", L"0", L"0", L"1", L"0", L"1"}},
      {"repeating", kRepeating, CheckFailed, {L"1", L"0", L"0", L"", L"", L""}},
  };
  for (const auto& [what, rows, status, counts] : kCases) {
    SCOPED_TRACE(what);
    standin::Unit& unit = AddBid(rows);
    for (const Key stale : {Key::UnitLackingItems, Key::UnitNewItems, Key::UnitMismatches})
      SetInfo(unit, stale, L"9");
    Analyse();
    EXPECT_EQ(unit.GetFileStatus(), status);
    EXPECT_EQ(host.Info(Key::BidStatus), eTbFileStatusToText(status));
    EXPECT_EQ(InfoOf(unit, {Key::UnitErrors, Key::UnitWarnings, Key::UnitLogicErrors,
                            Key::UnitLackingItems, Key::UnitNewItems, Key::UnitMismatches}),
              counts);
    EXPECT_EQ(analysis.GetResequenceResult(&log, &project), 0);
  }
}

TEST_F(ProjectAnalysisTest, TheStoredPackageImportsAgainWithTheNewCodes) {
  host.mappings.Add(kBill, host.StyleText(), TableSide::First,
                    {{L"项目编码", L"code"}, {L"工程量", L"amount"}});
  const standin::ReportData bill{.fields = {{L"项目编码"}, {L"工程量"}},
                                 .rows = {{L"BT1101A01001", L"4"}, {L"BT1101A01007", L"4"}}};
  const standin::Entry drawing{"图纸/总图.dwg", "drawing"};
  ImportTender(standin::PackTenderBill({.reports = {{kBill, bill}}, .otherEntries = {drawing}}),
               L"first");
  Analyse();
  EXPECT_EQ(analysis.GetResequenceResult(&log, &project), 1);

  const standin::Bytes stored = project.attachments.at(kTenderFile);
  EXPECT_EQ(std::ranges::count(standin::ListTar(stored), drawing), 1);
  ImportTender(stored, L"second");
  EXPECT_EQ(TenderCodes(), (CTextArray{L"BT1101A01001", L"BT1101A01002"}));
  Analyse();
  EXPECT_EQ(analysis.GetResequenceResult(&log, &project), 0);
}

TEST_F(ProjectAnalysisTest, ADamagedReportThrowsAndDropsTheEarlierResult) {
  EXPECT_EQ(RunTender(kWithGaps), 2);
  project.attachments[file_name::kTenderReportArchive] =
      standin::PackZip({{standin::ToUtf8(kBill) + ".trpt", "damaged"}});
  EXPECT_THROW(Analyse(), karbel::Exception);
  EXPECT_EQ(analysis.GetResequenceResult(&log, &project), 0);
}

TEST_F(ProjectAnalysisTest, AFailedTenderKeepsItsCodesAndLosesTheOldCounts) {
  host.SetInfo(Key::LimitNewItems, L"9");
  project.GetPrjInfo().SetValue(info_key::kOwnerSuppliedCount, L"9");
  EXPECT_EQ(RunTender({Item(L"BT1101A01005", L"0")}), 0);
  EXPECT_EQ(TenderCodes(), CTextArray{L"BT1101A01005"});
  EXPECT_EQ(InfoOf(project, {Key::TenderStatus, Key::TenderErrors, Key::LimitNewItems}),
            (CTextArray{eZbFileStatusToText(eZbFileStatus::Failed), L"1", L""}));
  EXPECT_EQ(project.GetPrjInfo().GetValue(info_key::kOwnerSuppliedCount), L"");
}

TEST(ProjectAnalysis, SomeTendersPassAndKeepTheirCodes) {
  void (*const kReasons[])(Evaluation&) = {
      [](Evaluation& e) { e.host.SetEdition(12); },
      [](Evaluation& e) { e.host.SetProgramType(eBaoPrjTypeEnum::QinghaiOverhaul); },
      [](Evaluation& e) { e.project.pending = {L"澄清"}; },
  };
  for (const auto& reason : kReasons) {
    SCOPED_TRACE(&reason - kReasons);
    Evaluation e;
    reason(e);
    EXPECT_EQ(e.RunTender(kWithGaps), 0);
    EXPECT_EQ(e.host.Info(Key::TenderStatus), eZbFileStatusToText(eZbFileStatus::Passed));
    EXPECT_EQ(e.TenderCodes(), (CTextArray{L"BT1101A01005", L"BT1101A01007"}));
  }
}

TEST_F(ProjectAnalysisTest, AnExemptTenderIsNotChecked) {
  const CString exempt = eZbFileStatusToText(eZbFileStatus::Exempt);
  analysis.CheckProjectData(&progress, exempt, &project);
  EXPECT_EQ(progress.texts, CTextArray{});
  project.GetPrjInfo().SetValue(L"招标文件状态", exempt);
  RunTender(kRepeating);
  EXPECT_EQ(host.Info(Key::TenderErrors), L"");
}

TEST_F(ProjectAnalysisTest, AResultIsKeptPerProjectUntilRemoved) {
  RunTender(kWithGaps);
  standin::Project other;
  EXPECT_EQ(analysis.GetResequenceResult(&log, &other), 0);
  EXPECT_EQ(analysis.GetResequenceResult(&log, &project), 2);
  analysis.RemoveResequenceResult(&project);
  EXPECT_EQ(analysis.GetResequenceResult(&log, &project), 0);
  EXPECT_EQ(log, L"");
}

TEST_F(ProjectAnalysisTest, WithoutAUnitOneProvincesTenderDecidesTheBidStatus) {
  host.SetPhase(Phase::Bid);
  RunTender(kWithGaps);
  EXPECT_EQ(host.Info(Key::BidStatus), eTbFileStatusToText(eTbFileStatus::CheckFailed));
  host.SetGridProvince(1);
  EXPECT_EQ(RunTender(kWithGaps), 0);
  EXPECT_EQ(host.Info(Key::BidStatus), eTbFileStatusToText(eTbFileStatus::CheckPassed));
}

TEST_F(ProjectAnalysisTest, NamesTheReportsWithRepeatedCodes) {
  const CString id = AddBid(kRepeating).GetId();
  host.AddTable(id, kDismantling, kRepeating);
  CString message = L"甲公司";
  EXPECT_FALSE(analysis.CheckBidFile(&project, id, &message, /*detailed=*/true));
  EXPECT_EQ(message,
            L"甲公司不可导入进行工程量清单对比！\r\n存在项目编码重复清单或重复的材料/"
            L"设备的报表：清单、拆除。");

  // Under full-cost pricing a report without a check column is left out.
  host.SetInfo(Key::PricingMode, ePriceModeEnumToText(ePriceModeEnum::FullCost));
  EXPECT_FALSE(analysis.CheckBidFile(&project, id, &message, /*detailed=*/false));
  EXPECT_EQ(message, L"以下报表项目编码重复：清单。");
}

TEST_F(ProjectAnalysisTest, PhaseAndEditionDecideWhatFailsABid) {
  const auto passes = [&](const Rows& rows, Phase phase) {
    const CString id = AddBid(rows).GetId();
    host.SetPhase(phase);
    return analysis.CheckBidFile(&project, id, &log, /*detailed=*/false);
  };
  const Rows withoutAmount{Item(L"BT1101A01001", L"")};
  EXPECT_FALSE(passes(withoutAmount, Phase::Bid));
  EXPECT_TRUE(passes(withoutAmount, Phase::Evaluation));
  EXPECT_FALSE(passes(kRepeating, Phase::Evaluation));
  host.SetEdition(15);
  EXPECT_TRUE(passes(kRepeating, Phase::Bid));
  EXPECT_FALSE(passes(kRepeating, Phase::Evaluation));
}

TEST_F(ProjectAnalysisTest, ASoundFeeTableDoesNotHideABillsFailedArithmetic) {
  standin::Unit& unit = AddBid({Item(L"BT1101A01001", L"4", L"90")});
  host.AddTable(unit.GetId(), kOtherItems, {{.name = L"暂列金额"}}, kFeeTable);
  EXPECT_TRUE(analysis.CheckBidFile(&project, unit.GetId(), &log, /*detailed=*/false));
  EXPECT_EQ(unit.GetFileStatus(), eTbFileStatus::CheckPassed);
  EXPECT_EQ(Info(unit, Key::UnitLogicResult), eLogicCheckResultToText(eLogicCheckResult::Failed));
}

TEST_F(ProjectAnalysisTest, AFeeTableFailsATenderAndABidButNotThePriceLimit) {
  standin::Unit& unit = AddBid(kInOrder);
  for (const CString& unitKey : CTextArray{kTender, unit.GetId(), unit_key::kPriceLimit})
    AddDaywork(unitKey, L"5%");
  EXPECT_FALSE(analysis.CheckTenderFile(&project));
  EXPECT_FALSE(analysis.CheckBidFile(&project, unit.GetId(), &log, /*detailed=*/false));
  EXPECT_TRUE(analysis.CheckReportLogic(&project, unit_key::kPriceLimit, 0, 0));
  EXPECT_EQ(InfoOf(project, {Key::TenderErrors, Key::LimitItemFailures}), (CTextArray{L"1", L"1"}));
  EXPECT_EQ(InfoOf(unit, {Key::UnitErrors, Key::UnitLogicResult}),
            (CTextArray{L"1", eLogicCheckResultToText(eLogicCheckResult::Failed)}));
  EXPECT_EQ(log, L"") << "no code repeats";

  host.SetInfo(Key::PricingMode, ePriceModeEnumToText(ePriceModeEnum::FullCost));
  EXPECT_TRUE(analysis.CheckTenderFile(&project)) << "the table has no check column";
}

TEST_F(ProjectAnalysisTest, AProjectOfAProgramIsCheckedByThatProgramsRelations) {
  host.SetProgramType(eBaoPrjTypeEnum::MainGrid);
  host.AddTable(kTender, kBill, kRepeating);
  const CString id = AddBid(kRepeating).GetId();
  EXPECT_TRUE(analysis.CheckTenderFile(&project));
  EXPECT_TRUE(analysis.CheckBidFile(&project, id, &log, /*detailed=*/false));
  Relate(RelationKeyOf(project));
  EXPECT_FALSE(analysis.CheckTenderFile(&project));
  EXPECT_FALSE(analysis.CheckBidFile(&project, id, &log, /*detailed=*/false));
}

TEST_F(ProjectAnalysisTest, AnUnknownBidderStillSetsTheProjectsStatus) {
  EXPECT_TRUE(analysis.CheckBidFile(&project, L"无此单位", &log, /*detailed=*/false));
  EXPECT_EQ(host.Info(Key::BidStatus), eTbFileStatusToText(eTbFileStatus::CheckPassed));
}

TEST_F(ProjectAnalysisTest, ThePriceLimitsArithmeticIsCheckedInEveryReportOfTheStyle) {
  host.SetInfo(Key::PricingMode, ePriceModeEnumToText(ePriceModeEnum::FullCost));
  host.SetProgramType(eBaoPrjTypeEnum::MainGrid);
  host.SetInfo(Key::LimitMismatches, L"9");
  const auto check = [&](const Rows& rows) {
    host.AddTable(unit_key::kPriceLimit, kDismantling, rows);
    return analysis.CheckReportLogic(&project, unit_key::kPriceLimit, 0, 0);
  };
  const auto recorded = [&] {
    return InfoOf(project,
                  {Key::LimitLogicResult, Key::LimitLogicErrors, Key::LimitUnpricedItems,
                   Key::LimitItemsWithoutAmount, Key::LimitSummaryStatus, Key::LimitMismatches});
  };
  EXPECT_TRUE(check(kRepeating));
  EXPECT_EQ(recorded(), (CTextArray{eLogicCheckResultToText(eLogicCheckResult::Passed), L"0", L"0",
                                    L"0", L"待检测", L"9"}));
  EXPECT_FALSE(check({Item(L"BT1101A01001", L"")}));
  EXPECT_EQ(recorded(), (CTextArray{eLogicCheckResultToText(eLogicCheckResult::Failed), L"2", L"0",
                                    L"1", L"待检测", L""}));
}

TEST_F(ProjectAnalysisTest, SetsBillFlagsOnTheBillsOfOneSide) {
  host.SetProgramType(eBaoPrjTypeEnum::MainGrid);
  Relate(RelationKeyOf(project));
  EXPECT_FALSE(analysis.SetBidBillFlags(&project));
  const Rows title{{.name = L"土石方"}};
  const auto& bid = *project.GetQuantityMgr(AddBid(title).GetId(), kBill)->GetAt(0);
  const auto& tender = *host.AddTable(kTender, kBill, title).GetAt(0);
  const auto& fee = *host.AddTable(kTender, kOtherItems, title).GetAt(0);

  EXPECT_TRUE(analysis.SetTenderBillFlags(&project));
  EXPECT_EQ(tender.GetItemType(), ItemType::Heading);
  EXPECT_EQ(fee.GetItemType(), ItemType::Bill);
  EXPECT_EQ(bid.GetItemType(), ItemType::Bill);
  EXPECT_TRUE(analysis.SetBidBillFlags(&project));
  EXPECT_EQ(bid.GetItemType(), ItemType::Heading);
}

TEST_F(ProjectAnalysisTest, OneProvinceMarksWhatTheOwnerSuppliesInAPassedTender) {
  const auto material = [](const CString& name, const CString& type) {
    return Row{.material = name, .materialType = type};
  };
  host.AddTable(kTender, kOwnerPurchases, {material(L"电缆", L"YJV 3×50"), material({}, {})},
                kMaterialTable);
  AppendRows(*host.model->GetLibrary(MaterialLibrary::General),
             {{.fields = {{L"wzname", L"绝缘子 or 金具or"}}}, {}});
  const auto& purchases = host.AddTable(
      kTender, kBidderPurchases,
      {material(L"电 缆", L"YJV3×50"), material(L"电缆", L"YJV3×70"), material(L"绝缘子", {}),
       material(L"线夹", L"金具"), material(L"水泥", {}), material({}, {})},
      kMaterialTable);
  const auto recorded = [&] {
    const IPrjInfo& info = project.GetPrjInfo();
    return CTextArray{info.GetValue(L"甲材乙供对比"), info.GetValue(info_key::kOwnerSuppliedCount)};
  };

  RunTender(kInOrder);
  host.SetGridProvince(7);
  RunTender(kRepeating);
  EXPECT_EQ(ColumnOf(purchases, field::kSupplyMark), CTextArray(6));
  RunTender(kInOrder);
  EXPECT_EQ(ColumnOf(purchases, field::kSupplyMark),
            (CTextArray{L"甲", L"", L"甲", L"甲", L"", L""}));
  EXPECT_EQ(recorded(), (CTextArray{L"1", L"3"}));
  analysis.MarkOwnerSuppliedItems(&project);
  EXPECT_EQ(recorded(), (CTextArray{L"0", L"0"})) << "rows already marked are not counted again";
}

TEST_F(ProjectAnalysisTest, OneProvinceMatchesEvenAFailedTenderAgainstTheLibraries) {
  host.relations.Add(host.StyleText(), Phase::Tender,
                     {.libraryColumn = L"1", .libraryTableName = kBill});
  host.systemInfo.SetValue(L"softtype", ePrjPhaseTypeToText(Phase::Tender));
  host.resources->libraries = {{L"变电建筑清单库(2014)", {{L"A01", L"挖土方", L"m3"}}}};
  const tagKUMATCH& match = host.AddTable(kTender, kBill, kRepeating).GetAt(0)->GetLibraryMatch();
  Analyse();
  EXPECT_EQ(match.status, L"");
  host.SetGridProvince(15);
  Analyse();
  EXPECT_EQ(host.Info(Key::TenderStatus), eZbFileStatusToText(eZbFileStatus::Failed));
  EXPECT_EQ(match.status, tagKUMATCH::kFullMatch);
}

}  // namespace
}  // namespace zentrix::test
