/*
 * Runs the import filter over report files in a temporary folder and compares what it leaves with
 * the report expected. A test packs a report, registers rules for its file name with the host,
 * runs the filter and reads the file again. Most comparisons are made on the packed bytes, so a
 * stray change to fields, records or tags shows as well.
 */
#include "report/import_filter.h"

#include <gmock/gmock.h>

#include "packer/report_data.h"
#include "report/trpt_document.h"
#include "support/full_disk.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

using standin::MergedCell;
using standin::PackReportData;
using standin::ReportData;

const std::vector<standin::ReportField> kFields{{L"编号"}, {L"单价", standin::FieldType::Number}};

class ImportFilterTest : public testing::Test {
 protected:
  // Files the rules under the phase and style the host has at this moment, so both must be set
  // before the call, and the rules must be there before Filter runs.
  void AddRules(TextView file, std::vector<tagIMPORTRULE> rules) {
    host.importRules.Add(host.Info(ePrjInfoEnum::Phase), host.StyleText(),
                         {CString(file), std::move(rules)});
  }

  void Filter() { CImportFilter().Run(work.Path() + L"/", host.project); }

  standin::Bytes Filtered(const ReportData& data, std::vector<tagIMPORTRULE> rules) {
    work.Write(L"a.trpt", PackReportData(data));
    AddRules(L"a.trpt", std::move(rules));
    Filter();
    return work.Read(L"a.trpt");
  }

  TestHost host;
  TempFolder work;
};

TEST_F(ImportFilterTest, EmptiesAReportButKeepsItsFields) {
  EXPECT_EQ(Filtered({kFields, {{L"1", L"2"}}, {MergedCell(0, 0, 2)}}, {{L"allFilt"}}),
            PackReportData({kFields}));
}

TEST_F(ImportFilterTest, BlanksAField) {
  Filtered({kFields, {{L"A", L"2.5"}, {L"B"}}}, {{L"fieldFilt", L"单价"}});
  CTrptDocumentEx document;
  document.LoadFromFile(work.Path(L"a.trpt"));
  EXPECT_EQ(document.GetRecordItem(0).GetFieldOfStr(L"编号"), L"A");
  EXPECT_EQ(document.GetRecordItem(0).GetFieldOfStr(L"单价"), L"");
  // The second row was given no 单价, yet it ends up with a value for both fields.
  EXPECT_EQ(document.GetRecordItem(1).GetFieldValCount(), 2);
}

TEST_F(ImportFilterTest, RemovesListedValuesAndOverhaulCodes) {
  const std::vector<standin::ReportRow> rows{{L"A", L"0"},   {L"B", L"2.50"},    {L"1j-2-3", L"1"},
                                             {L"J-1", L"1"}, {L"J-1-2-3", L"1"}, {L"1-2-3", L"1"}};
  // The listed empty value takes out the 0 of row A, and 2.5 takes out 2.50, so numbers are not
  // compared by their spelling. The code rule removes 1j-2-3 but none of the last three codes.
  // ALLFILT does nothing, since rule names are matched by case.
  EXPECT_EQ(
      Filtered({kFields, rows},
               {{L"fieldCheck", L"单价", {L"", L"2.5"}}, {L"ALLFILT"}, {L"spe_JxCheck", L"编号"}}),
      PackReportData({kFields, {rows[3], rows[4], rows[5]}}));
}

TEST_F(ImportFilterTest, KeepsTagsWithTheirRecordsAndShortensSpans) {
  // Rows 1, 3, 5 and 6 stay and become 0 to 3. The span over rows 1 to 3 loses one row, the span
  // from row 4 moves to C with its 7, and the tags of row 7 go. The RowCount inside a 注 tag is
  // left alone, because that tag merges nothing.
  const ReportData before{kFields,
                          {{L"x"}, {L"A"}, {L"x"}, {L"B"}, {L"x", L"7"}, {L"C"}, {L"D"}, {L"x"}},
                          {MergedCell(1, 1, 3),
                           MergedCell(4, 1, 2),
                           {L"注", L"RowCount=\"9\"", 3},
                           {L"注", L"", 6},
                           MergedCell(7, 1, 5),
                           {L"注", L"", 7}}};
  // A span whose first row goes starts, with its value, on the first of its rows that stays.
  const ReportData after{
      kFields,
      {{L"A"}, {L"B"}, {L"C", L"7"}, {L"D"}},
      {MergedCell(0, 1, 2), MergedCell(2, 1, 1), {L"注", L"RowCount=\"9\"", 1}, {L"注", L"", 3}}};
  EXPECT_EQ(Filtered(before, {{L"fieldCheck", L"编号", {L"x"}}}), PackReportData(after));
}

TEST_F(ImportFilterTest, PassesOverMissingAndDamagedReports) {
  work.Write(L"damaged.trpt", "?");
  AddRules(L"missing.trpt", {{L"allFilt"}});
  AddRules(L"damaged.trpt", {{L"allFilt"}});
  // This rule is added last, so it shows that the two files before it do not end the run.
  EXPECT_EQ(Filtered({kFields, {{L"A"}}}, {{L"allFilt"}}), PackReportData({kFields}));
  EXPECT_EQ(work.Read(L"damaged.trpt"), "?");
  EXPECT_THAT(work.Files(), testing::ElementsAre(L"a.trpt", L"damaged.trpt"));
}

TEST_F(ImportFilterTest, ReportsAFailedSave) {
  work.Write(L"a.trpt", PackReportData({kFields, {{L"A"}}}));
  AddRules(L"a.trpt", {{L"allFilt"}});
  // The limit starts only after the report is written, so that the filter's own save is what
  // fails. For the same reason the steps of Filtered are written out here.
  const FullDisk disk(100);
  EXPECT_THROW(Filter(), karbel::Exception);
}

}  // namespace
}  // namespace zentrix::test
