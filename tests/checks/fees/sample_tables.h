// The clean fee and summary tables of a small substation.
#pragma once

#include "checks/fees/fee_fixture.h"

namespace zentrix::test {

inline constexpr wchar_t kSafety[] = L"安全文明施工费";
inline constexpr wchar_t kNightWork[] = L"夜间施工增加费";
inline constexpr wchar_t kSiteSetUp[] = L"临时设施费";
inline constexpr wchar_t kInsurance[] = L"社会保险费";
inline constexpr wchar_t kHousingFund[] = L"住房公积金";
inline constexpr wchar_t kTax[] = L"税金";
inline constexpr wchar_t kDaywork[] = L"计日工";

// Each heading is the sum of its rows: 29300 + 22000 + 1000 = 52300 and 14650 + 15000 = 29650.
// Change a row together with its heading.
inline Rows Measures() {
  return {Fee(L"一", L"建筑措施项目", L"52300"),  //
          Fee(L"1", kSafety, L"29300", L"2.93%"),  Fee(L"2", kSiteSetUp, L"22000", L"2.2%"),
          Fee(L"3", kNightWork, L"1000", L"0.1%"), Fee(L"二", L"安装措施项目", L"29650"),
          Fee(L"1", kSafety, L"14650", L"2.93%"),  Fee(L"2", kSiteSetUp, L"15000", L"3%")};
}

// 社会保险费 stands at index 1 and 4, once per part. Tests address these rows by index, so a new row
// belongs at the end.
inline Rows FeesAndTax() {
  return {
      Fee(L"一", L"建筑规费项目", L"40000"),  //
      Fee(L"1", kInsurance, L"28000", L"28%"),  Fee(L"2", kHousingFund, L"12000", L"12%"),
      Fee(L"二", L"安装规费项目", L"20000"),    Fee(L"1", kInsurance, L"14000", L"28%"),
      Fee(L"2", kHousingFund, L"6000", L"12%"), Fee(L"三", L"税金（增值税）", L"147775", L"9%")};
}

// The last row is priced at 0 on purpose, to cover items listed without a price.
inline Rows OtherItems() {
  return {Fee(L"1", L"暂列金额", L"50000"),  //
          Fee(L"1.1", L"设计变更", L"50000"),       Fee(L"2", L"暂估价", L"30000"),
          Fee(L"2.1", L"专业工程暂估价", L"30000"), Fee(L"3", kDaywork, L"8000"),
          Fee(L"4", L"招标代理服务费", L"0")};
}

inline Rows BidSummary() {
  // 1092300 + 549650 + 147775 = 1789725.
  return {Fee(L"1", L"建筑工程", L"1092300"),  //
          Fee(L"2", L"安装工程", L"549650"), Fee(L"3", L"税金（税率：9%）", L"147775", L"9%"),
          Fee(L"4", L"投标报价", L"1789725")};
}

// Works on a copy. The index starts at 0 and must name an existing row; later rows move up by one.
inline Rows Without(Rows rows, int index) {
  rows.erase(rows.begin() + index);
  return rows;
}

}  // namespace zentrix::test
