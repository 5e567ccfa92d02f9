/*
 * Runs the built trpt-host on the sample's packages and checks what a user gets: verdicts and
 * views as JSON, printed tables, messages, exit statuses and the folders left behind. The tests
 * put packages into the fixture's folder, call Evaluate or Run, then read the JSON, out or err of
 * that latest run. They expect status 0 for an evaluation, 1 when a package is refused and 2 for a
 * mistake in usage or configuration.
 */
#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "host_fixture.h"

namespace zentrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

// The order matters: bidders are numbered by their place here, so bid2.fjx9 is 投标人2 and its result
// is at index 1 of the bids.
const std::string kAllFiles =
    "--tender tender.vzk9 --limit limit.vzk9 --bid bid1.fjx9 --bid bid2.fjx9 --bid bid3.fjx9";

using TrptHostTest = HostFixture;

// "item: code name" for each finding in a view's tree.
Texts Findings(const json& view) {
  // Looks at the children of the top items and no deeper. An absent key becomes an empty text.
  Texts findings;
  for (const json& item : view["tree"]) {
    for (const json& node : item["children"]) {
      findings.push_back(item.value("keys", "") + ": " + node.value("code", "") + " " +
                         node.value("name", ""));
    }
  }
  return findings;
}

// The reference's code of each row in which that column is flagged.
Texts FlaggedIn(const json& view, const std::string& column) {
  Texts codes;
  for (const json& row : view["rows"]) {
    if (row["flagged"].get<std::set<std::string>>().contains(column))
      codes.push_back(row["cells"]["招标.code"]);
  }
  return codes;
}

TEST_F(TrptHostTest, FindsWhatTheSamplePlants) {
  const std::string tenderBefore = folder.Read(L"tender.vzk9");
  const json result =
      Evaluate(kAllFiles + " --view bidders --view reasonableness --view unbalanced --view fees");

  EXPECT_EQ(Verdict(result["tender"]), "1 renumbered=3");
  EXPECT_EQ(Verdict(result["limit"]), "4");
  EXPECT_EQ(Verdict(result["bids"][0]), "3");
  EXPECT_EQ(Verdict(result["bids"][1]), "4 logic_errors=1 lack=1 new=1 mismatch=4");
  EXPECT_EQ(Verdict(result["bids"][2]), "3");
  const json& views = result["views"];
  EXPECT_THAT(
      Findings(views[0]),
      ElementsAre("err-lack: BT1101A02001 投标人2", "err-new: BT2101C04001 投标人2",
                  "cmp_character: BT1101B01001 投标人2", "cmp_amount: BT1101B02001 投标人2"));
  const Texts unbalanced = {"BT1101A01001", "BT1101A01002", "BT1101A02001", "BT2101C02001"};
  EXPECT_EQ(FlaggedIn(views[1], "(招标.comprice-投标人3.comprice)/招标.comprice"), unbalanced);
  EXPECT_EQ(FlaggedIn(views[2], "招标.fee_ratio-投标人3.fee_ratio"), unbalanced);
  EXPECT_THAT(FlaggedIn(views[2], "招标.fee_ratio-投标人1.fee_ratio"), IsEmpty());
  // Four views are asked for, yet a fifth entry is read: one --view can give more than one entry,
  // so an index here is not the option's place.
  EXPECT_THAT(Findings(views[4]), ElementsAre(HasSubstr("建筑安全文明施工费费率不一致")));
  EXPECT_EQ(folder.Read(L"tender.vzk9"), tenderBefore);
}

TEST_F(TrptHostTest, EveryViewHasRows) {
  // A set, because a view may give several entries. Its size is compared with views.json, so a
  // view added there is covered too.
  std::set<std::string> names;
  const json result = Evaluate(kAllFiles + " --view all");
  for (const json& view : result["views"]) {
    EXPECT_FALSE(view["rows"].empty()) << view["view"];
    names.insert(view["view"].get<std::string>());
  }
  EXPECT_EQ(names.size(),
            json::parse(standin::ReadBytes(kBuild / "config/views.json"))["views"].size());
}

TEST_F(TrptHostTest, WithoutALimitTheBaselineIsTheAverageAndSettingsApply) {
  // Setting 91 is the tolerance, put just below one item's 9.09 % so that its flag shows the
  // setting at work.
  const json result = Evaluate(
      "--tender tender.vzk9 --bid bid1.fjx9 --bid bid3.fjx9 --view reasonableness --set 91=9");
  const json& view = result["views"][0];

  EXPECT_TRUE(result["limit"].is_null());
  EXPECT_EQ(view["rows"][1]["cells"]["招标.comprice"], "43.470");  // Of 30.24 and 56.7.
  // 围墙 is 9.09 % off the average, which the default tolerance of 10 would pass.
  EXPECT_THAT(FlaggedIn(view, "(招标.comprice-投标人1.comprice)/招标.comprice"),
              testing::Contains("BT2101C02001"));
}

TEST_F(TrptHostTest, PrintsTablesWhoseColumnsLineUp) {
  ASSERT_EQ(Run(kAllFiles + " --view bidders"), 0);
  // A Chinese character takes two columns: 挖基坑土方 with two blanks and 钢筋 with eight both fill
  // twelve, so what follows them starts at the same place.
  EXPECT_THAT(out,
              HasSubstr("\n2           BT1101A01002  挖基坑土方  松砂石    m3    340     =  "));
  EXPECT_THAT(out,
              HasSubstr("\n5    修!    BT1101B02001  钢筋        HRB400    t     42.35!  =  "));
}

TEST_F(TrptHostTest, RefusesABrokenBidAndEvaluatesTheOthers) {
  const standin::Report bill{.name = L"建筑分部分项工程量清单",
                             .data = {.fields = {{L"项目编码"}}, .rows = {{L"1"}}}};
  const auto bidOf = [](const standin::Entries& reports) {
    return standin::PackTenderBill(
        {.fileType = L"投标报价", .otherEntries = {{"报表附件.zip", standin::PackZip(reports)}}});
  };
  standin::Entries reports = standin::EntriesOf({bill});
  // Packs the first entry without its description, and must do so before the next line cuts that
  // entry to 40 bytes.
  folder.Write(L"undescribed.fjx9", bidOf({reports[0]}));
  reports[0].content.resize(40);
  folder.Write(L"cut.fjx9", bidOf(reports));
  folder.Write(L"junk.fjx9", "not a package");

  // absent.fjx9 is never written, and limit.vzk9 is a package of the wrong kind. After each
  // refusal the second bid must still get its usual verdict.
  for (const std::string name :
       {"undescribed.fjx9", "cut.fjx9", "junk.fjx9", "absent.fjx9", "limit.vzk9"}) {
    const json result =
        Evaluate("--tender tender.vzk9 --bid " + name + " --bid bid1.fjx9 --view bidders", 1);
    EXPECT_EQ(result["bids"][0]["imported"], false) << name;
    EXPECT_THAT(err,
                HasSubstr(name + ": refused: " + result["bids"][0].value("message", "") + "\n"));
    EXPECT_EQ(Verdict(result["bids"][1]), "3");
    EXPECT_THAT(Findings(result["views"][0]), IsEmpty());
  }
}

TEST_F(TrptHostTest, NoBidPassesWithoutATender) {
  // A bid takes the tender's place and is refused; the same file as a bid then gets status 0, not
  // the 3 it has against the real tender.
  const json result = Evaluate("--tender bid1.fjx9 --bid bid1.fjx9", 1);
  EXPECT_EQ(result["tender"]["message"], "请导入工程阶段为“工程量清单”编制的工程文件！");
  EXPECT_EQ(Verdict(result["bids"][0]), "0");
}

TEST_F(TrptHostTest, EvaluatesAPackageMadeWithTarAndZipAndNamesItsMissingReports) {
  ASSERT_EQ(Run("--tender tender.vzk9 --bid bid2.fjx9 --work kept"), 0);
  // The folder is 投标人1 although the file is bid2.fjx9, since numbering goes by place. The second
  // run's one bid has the same place, so it meets the first run's reports there.
  ASSERT_EQ(
      Shell("cd kept/投标人1 && rm 报表附件.zip && zip -q 报表附件.zip 建筑分部分项工程量清单.* && "
            "tar cf ../../own.fjx9 Project.xmdx 报表附件.zip"),
      0);

  // The earlier run's reports, in the same work folder, do not stand in for the missing ones.
  const json result = Evaluate("--tender tender.vzk9 --bid own.fjx9 --work kept");
  EXPECT_EQ(Verdict(result["bids"][0]), "4 logic_errors=1 lack=1 new=1 mismatch=2");
  EXPECT_THAT(err, HasSubstr("own.fjx9: 缺少报表：安装分部分项工程量清单、"));
}

TEST_F(TrptHostTest, NamesMissingReportsOfAStyleWithoutCompletenessRules) {
  const standin::Report bill{.name = L"建筑分部分项工程量清单",
                             .data = {.fields = {{L"项目编码"}}}};
  folder.Write(L"line.vzk9",
               standin::PackTenderBill(
                   {.fileType = L"工程量清单", .style = L"架空输电线路工程", .reports = {bill}}));

  ASSERT_EQ(Run("--tender line.vzk9 --set 工程类型=架空输电线路工程"), 0);
  EXPECT_THAT(err, HasSubstr("line.vzk9: missing reports: 安装分部分项工程量清单、"));
}

TEST_F(TrptHostTest, TheHeadingsOfAnExemptTenderAreNotLackingInABid) {
  const json result = Evaluate("--tender tender.vzk9 --bid bid1.fjx9 --set 招标文件状态=免于校验");
  // The three codes are no longer counted as renumbered here. Each then counts twice in the bid:
  // the tender's code as lacking and the bid's as new.
  EXPECT_EQ(Verdict(result["tender"]), "4");
  // Only the three codes that nothing has re-numbered differ.
  EXPECT_EQ(Verdict(result["bids"][0]), "4 lack=3 new=3");
}

TEST_F(TrptHostTest, TakesPathsThatAreNotUtf8) {
  const std::string name = standin::ToGbk(L"招标");
  ASSERT_EQ(Shell("cp tender.vzk9 " + name + ".vzk9"), 0);

  const json result = Evaluate("--tender " + name + ".vzk9 --work " + name);
  EXPECT_EQ(result["tender"]["name"], "招标.vzk9");
  EXPECT_EQ(Verdict(result["tender"]), "1 renumbered=3");
  EXPECT_EQ(Shell("test -d " + name + "/tender"), 0);
}

// The fixture looks at the temporary folder.
TEST_F(TrptHostTest, LeavesNothingBehindWhenASignalEndsIt) {
  // Leaves descriptor 4 as the write end of a pipe without a reader, so that writing to it raises
  // SIGPIPE. Opening it for reading and writing first keeps the second open from waiting for a
  // reader. env restores the signal's default action, since an ignored signal stays ignored across
  // exec.
  const std::string run =
      "mkfifo -m 600 pipe && exec 3<>pipe 4>pipe 3<&- && rm pipe && TMPDIR=tmp env "
      "--default-signal=PIPE '" +
      (kBuild / "trpt-host").string() + "' " + kAllFiles;
  for (const char* toClosedPipe : {" >&4 2>err", " >out 2>&4"}) {
    // The trailing exit keeps the shell from handing its own process over to the program, so that
    // it lives on to report the signal as 128 plus its number.
    EXPECT_EQ(Shell(run + toClosedPipe + "; exit $?"), 128 + SIGPIPE) << toClosedPipe;
  }
}

TEST_F(TrptHostTest, NamesAMistakeInUsageOrConfiguration) {
  const auto spoil = [this](const std::string& copy, const char* file, const std::string& edit) {
    // cp -L copies what links point to, so sed cannot reach the build's configuration through
    // them. The edit is not quoted, so it must hold no blanks.
    ASSERT_EQ(Shell("cp -rL '" + (kBuild / "config").string() + "' " + copy + " && sed -i " + edit +
                    " " + copy + "/" + file),
              0);
  };
  spoil("rules", "tables.json", "s/comparison/comparision/");
  spoil("twice", "tables.json", "s/安装分部/建筑分部/");
  spoil("region", "settings.json", "s/全国/全球/");
  const std::pair<const char*, const char*> kCases[] = {
      {"--bid bid1.fjx9", "--tender"},
      {"--tender tender.vzk9 --view bidder", "no view bidder"},
      {"--tender tender.vzk9 --table 清单", "no table 清单"},
      {"--tender tender.vzk9 --set 91", "KEY=VALUE"},
      {"--tender tender.vzk9 --config nowhere", "nowhere/settings.json"},
      {"--tender tender.vzk9 --config rules", "rules/tables.json: /0/comparision"},
      {"--tender tender.vzk9 --config twice", "twice/tables.json: /0/names"},
      {"--tender tender.vzk9 --config region", "region/settings.json: /edition"},
  };
  for (const auto& [arguments, named] : kCases) {
    EXPECT_EQ(Run(arguments), 2) << arguments;
    EXPECT_THAT(err, HasSubstr(named));
    EXPECT_EQ(out, "");
  }
}

}  // namespace
}  // namespace zentrix::test
