#include "checks/project/completeness_check.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

constexpr wchar_t kRuleFile[] = L"报表模板/报表齐全校验.xml";
constexpr char kRules[] = R"xml(<规则>
  <变电站工程><报表 name="旧表"/></变电站工程>
  <变电站工程><报表 name="封面"/><表 name="表(一)"/><报表 name="表A"/><报表 name="封面"/></变电站工程>
</规则>)xml";

CString RefusalOf(CFullReportCheck& check) {
  try {
    check.Check();
  } catch (const karbel::Exception& refusal) {
    return refusal.GetText();
  }
  return {};
}

TEST(CompletenessCheckTest, NamesMissingAndExtraReports) {
  TestHost host;
  host.files.Write(kRuleFile, kRules);
  CFullReportCheck check;
  const struct {
    CTextArray found;
    CString message;
    CTextArray extra;
  } kCases[] = {
      {{}, L"      缺少报表：封面、表(一)、表A、封面。\n", {}},
      {{L"表a", L"封面", L"表（一）"},
       L"      缺少报表：表(一)、表A、封面。\n",
       {L"表a", L"表（一）"}},
      {{L"表A", L"封面", L"表A", L"封面"}, L"      缺少报表：表(一)。\n", {L"表A"}},
      {{L"封面", L"表A", L"封面", L"表(一)"}, L"", {}},
  };
  for (const auto& [found, message, extra] : kCases) {
    check.SetReports(&found, kSubstation);
    check.Check();
    EXPECT_EQ(check.GetMissingMessage(), message);
    EXPECT_EQ(*check.GetExtraReports(), extra);
  }
}

TEST(CompletenessCheckTest, RefusesAnUnlistedStyleAndForgetsTheLastResult) {
  TestHost host;
  host.files.Write(kRuleFile, kRules);
  CFullReportCheck check;
  const CTextArray found = {L"附表"};
  check.SetReports(&found, kSubstation);
  check.Check();
  check.SetReports(&found, Style{19});
  EXPECT_EQ(RefusalOf(check), L"工程类型错误！");
  EXPECT_EQ(check.GetMissingMessage(), L"");
  EXPECT_EQ(*check.GetExtraReports(), CTextArray{});
}

TEST(CompletenessCheckTest, ReadsTheRulesOnlyWhenItIsMade) {
  TestHost host;
  CFullReportCheck check;
  host.files.Write(kRuleFile, kRules);
  check.SetReports(nullptr, kSubstation);
  EXPECT_EQ(RefusalOf(check), L"工程类型错误！");
}

TEST(CompletenessCheckTest, SeesNoReportsBeforeAnyAreSet) {
  TestHost host;
  const std::string style = standin::ToUtf8(bpBillPrjStyleEnumToText(Style{}));
  host.files.Write(kRuleFile, "<规则><" + style + "><报表 name='封面'/></" + style + "></规则>");
  CFullReportCheck check;
  check.Check();
  EXPECT_EQ(check.GetMissingMessage(), L"      缺少报表：封面。\n");
}

}  // namespace
}  // namespace zentrix::test
