/*
 * These tests load, change and save CTrptDocumentEx through files in a temporary folder.
 * PackReportData builds the expected bytes apart from the document class, so loading and saving
 * are each checked against it and not just against each other. Other tests compare the addresses
 * of field values, because records share equal loaded values through a pool, and a change to one
 * record must not show in another. The last ones cut, patch or block the file and check what is
 * left of the document and of the old file.
 */
#include "report/trpt_document.h"

#include <gmock/gmock.h>

#include <random>
#include <stdexcept>

#include "packer/report_data.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace zentrix::test {
namespace {

using standin::Bytes;
using standin::PackReportData;
using testing::ElementsAre;
using testing::Property;
using testing::Throws;
using Stored = standin::FieldType;

// Values repeat on purpose: rows 0 and 1 share a name, rows 0 and 2 the number 2.5. 𠀀 lies outside
// the Basic Multilingual Plane and takes two UTF-16 units. The tag's row 7 lies beyond the three
// records and has to survive as it is.
const standin::ReportData kReport{
    .fields = {{L"Name"}, {L"数量", Stored::Number}, {L"件数", Stored::Whole}},
    .rows = {{L"𠀀钢筋", L"2.5", L"12"}, {L"𠀀钢筋", L"0", L"-3"}, {L"", L"2.5", L""}},
    .tags = {{L"注", L"Ab", 7}}};

class TrptDocumentTest : public testing::Test {
 protected:
  void Load(const Bytes& bytes) { document.LoadFromFile(files.Write(L"a.trpt", bytes)); }

  // Saves under a second name, so the file that Load wrote stays untouched.
  Bytes Saved(const CTrptDocumentEx& source) {
    source.SaveToFile(files.Path(L"saved.trpt"));
    return files.Read(L"saved.trpt");
  }

  CTrptRecordEx& Record(int index) { return document.GetRecordItem(index); }

  TempFolder files;
  CTrptDocumentEx document;
};

TEST_F(TrptDocumentTest, SavesWhatItLoadedByteForByte) {
  Load(PackReportData(kReport));
  EXPECT_EQ(Saved(document), PackReportData(kReport));
}

// 7.9 goes into a field of whole numbers and is cut to 7, not rounded to 8. The value named 无定义
// has no field definition, so it does not come back from the file.
TEST_F(TrptDocumentTest, CarriesFlagsAndAllOfADefinitionThroughAFile) {
  const tagFIELDDEF definition{0, FieldType::Whole, L"件数", L"", L"备注", 80, 2, false};
  CTrptDocumentEx written;
  written.AddFieldDef(definition);
  written.AddRecord(true).AddFieldOfDouble(L"件数", 7.9);
  written.AddRecord(false).AddFieldOfStr(L"无定义", L"x");
  Load(Saved(written));

  EXPECT_EQ(document.GetFieldDef(0), definition);
  EXPECT_TRUE(Record(0).GetFlag());
  EXPECT_EQ(Record(0).GetFieldOfStr(L"件数"), L"7");
  EXPECT_FALSE(Record(1).GetFlag());
  EXPECT_EQ(Record(1).GetFieldValCount(), 0);
}

TEST_F(TrptDocumentTest, ReadsEachKindOfValueInEachForm) {
  const struct {
    Stored type;
    CString stored;
    CString text;
    double number;
    int whole;
  } cases[] = {
      {Stored::Whole, L"12米", L"12", 12, 12},
      {Stored::Whole, L"米", L"", 0, 0},
      {Stored::Number, L"-2.750", L"-2.75", -2.75, -2},
      {Stored::Number, L"0.0", L"", 0, 0},
      {Stored::Number, L"nan", L"", 0, 0},
      {Stored::Number, L"1e10", L"10000000000", 1e10, 2147483647},
      {Stored::Text, L"3.5kV", L"3.5kV", 3.5, 3},
      {Stored::Text, L"0", L"0", 0, 0},
      {Stored::Text, L"", L"", 0, 0},
      {Stored{258}, L"5", L"", 0, 0},
  };
  for (const auto& [type, stored, text, number, whole] : cases) {
    SCOPED_TRACE(testing::PrintToString(stored));
    Load(PackReportData({.fields = {{L"Value", type}}, .rows = {{stored}}}));
    EXPECT_EQ(Record(0).GetFieldOfStr(L"VALUE"), text);
    EXPECT_EQ(Record(0).GetFieldOfDouble(L"value"), number);
    EXPECT_EQ(Record(0).GetFieldOfLong(L"Value"), whole);
  }
}

// Equal addresses prove the sharing between loaded records. A value added later gets its own entry
// even though record 0 already holds an equal 12.
TEST_F(TrptDocumentTest, SharesLoadedValuesButNotAddedOnes) {
  Load(PackReportData(kReport));
  EXPECT_EQ(Record(0).FindFieldVal(L"Name"), Record(1).FindFieldVal(L"Name"));
  EXPECT_EQ(Record(0).FindFieldVal(L"数量"), Record(2).FindFieldVal(L"数量"));

  Record(2).AddFieldOfLong(L"件数", 12);
  EXPECT_NE(Record(0).FindFieldVal(L"件数"), Record(2).FindFieldVal(L"件数"));
  // Records 0 and 1 share this value, so setting it has to give record 0 another entry and not
  // write into the common one.
  Record(0).SetFieldOfStr(L"name", L"水泥");
  EXPECT_EQ(Record(0).GetFieldOfStr(L"Name"), L"水泥");
  EXPECT_EQ(Record(1).GetFieldOfStr(L"Name"), L"𠀀钢筋");
}

// The short text is stored between two uses of the long one and has to come back intact as well.
TEST_F(TrptDocumentTest, SharesATextWithinEachFieldThatHoldsIt) {
  const CString text(20000, L'长');  // More than a block of the pool.
  Load(PackReportData({{{L"甲"}, {L"乙"}}, {{text, text}, {L"短", L"短"}, {text, text}}}));
  EXPECT_THAT(Record(2).GetFieldVals(), testing::ElementsAreArray(Record(0).GetFieldVals()));
  EXPECT_EQ(Record(2).GetFieldOfStr(L"乙"), text);
  EXPECT_EQ(Record(1).GetFieldOfStr(L"甲"), L"短");
}

// Checks the pool against a plain search through the entries in order of creation. Offsets of up
// to 1.4e-8 around each centre give many nearly equal numbers, and around 1e300 they vanish, so
// those numbers are identical. One value in about twenty is forced to be a new entry, which
// creates equal entries of different age; a shared lookup still has to return the oldest. The
// fixed seed makes a failing index repeatable.
TEST(FieldValuePoolTest, FindsTheOldestEqualNumberAsAFullSearchDoes) {
  using Entry = CFieldValShareControl::Entry;
  CFieldValShareControl pool;
  std::vector<const tagFIELDVAL*> entries;
  std::mt19937 random(1);
  const double centres[] = {0, -1, 127.02, 0x1p22, 0x1p24, 1e300};
  for (int i = 0; i < 6000; ++i) {
    // The cast to int comes before the subtraction, which would otherwise wrap around in unsigned
    // arithmetic for remainders below 200.
    const double number = centres[i % 6] + (static_cast<int>(random() % 400) - 200) * 0.7e-10;
    const tagFIELDVAL value{.content = number,
                            .fieldIndex = static_cast<std::uint8_t>(random() % 2)};
    const auto oldest = std::ranges::find_if(
        entries, [&](const auto* entry) { return FieldValRules::IsEqualData(*entry, value); });
    const bool shared = random() % 20 != 0;
    const tagFIELDVAL* found = &pool.MapData(value, shared ? Entry::Shared : Entry::New);
    if (shared && oldest != entries.end()) {
      ASSERT_EQ(found, *oldest) << i;
    } else {
      ASSERT_EQ(std::ranges::count(entries, found), 0) << i;
      entries.push_back(found);
    }
  }
}

TEST_F(TrptDocumentTest, AddsNoTinyNumberButLetsOneReplaceAValue) {
  document.AddFieldDef({.type = FieldType::Float, .name = L"数量"});
  CTrptRecordEx& record = document.AddRecord(false);
  record.SetFieldOfDouble(L"数量", -0.00009);
  EXPECT_EQ(record.GetFieldValCount(), 0);
  record.SetFieldOfDouble(L"数量", 0.0001);
  record.SetFieldOfDouble(L"数量", 0.00005);
  EXPECT_EQ(record.GetFieldValCount(), 1);
  EXPECT_EQ(record.GetFieldOfStr(L"数量"), L"0.00005");
}

// Without a field definition, a set cannot replace: both values are kept, and reading gives the
// first.
TEST_F(TrptDocumentTest, AppendsEachValueOfAnUndefinedName) {
  CTrptRecordEx& record = document.AddRecord(false);
  record.SetFieldOfStr(L"备注", L"一");
  record.SetFieldOfLong(L"备注", 2);
  EXPECT_EQ(record.GetFieldValCount(), 2);
  EXPECT_EQ(record.GetFieldOfStr(L"备注"), L"一");
}

// The copy drops its earlier definition 旧. Copying from null returns null and leaves the copy as
// it was, and copying from itself changes nothing. Loading an empty report then discards the
// source's values, so the copy needs its own.
TEST_F(TrptDocumentTest, ACopyOutlivesItsSource) {
  Load(PackReportData(kReport));
  CTrptDocumentEx copy;
  copy.AddFieldDef({.name = L"旧"});
  EXPECT_EQ(copy.CopyFrom(&document), &copy);
  EXPECT_EQ(copy.CopyFrom(nullptr), nullptr);
  EXPECT_EQ(copy.CopyFrom(&copy), &copy);
  Load(PackReportData({}));
  EXPECT_EQ(copy.GetRecordItem(0).GetFieldOfStr(L"Name"), L"𠀀钢筋");
  EXPECT_EQ(Saved(copy), PackReportData(kReport));
}

// Rows 10 and -1 are outside the three records, so both new tags land on row 3, just past the last
// one. Removing by row takes the first tag found there and leaves Other.
TEST_F(TrptDocumentTest, FindsTagsInAnyCaseButRemovesThemExactly) {
  Load(PackReportData(kReport));
  document.AddRecordTag(L"Note", L"x", 10);
  document.AddRecordTag(L"Other", L"y", -1);
  EXPECT_EQ(document.FindRecordTag(L"注", L"aB"), 7);
  EXPECT_EQ(document.GetRecordTagOfRow(3), (tagRECORDTAG{L"Note", L"x", 3}));
  EXPECT_EQ(document.GetRecordTagOfRowName(3, L"OTHER"), (tagRECORDTAG{L"Other", L"y", 3}));
  EXPECT_FALSE(document.RemoveRecordTag(L"注", L"aB"));
  EXPECT_TRUE(document.RemoveRecordTag(L"注", L"Ab"));
  EXPECT_TRUE(document.RemoveRecordTagOfRow(3));
  EXPECT_THAT(document.GetRecordTags(), ElementsAre(tagRECORDTAG{L"Other", L"y", 3}));
}

// The insertion and the two removals leave the new record and the former row 1, which holds -3.
// The third call to getNextRecord therefore runs off the end.
TEST_F(TrptDocumentTest, WalksInsertsAndRemovesRecordsInsideItsBoundsOnly) {
  Load(PackReportData(kReport));
  document.InsertRecord(1, true);
  document.RemoveRecord(0);
  document.RemoveLastRecord();
  EXPECT_TRUE(document.getNextRecord().GetFlag());
  EXPECT_EQ(document.getNextRecord().GetFieldOfLong(L"件数"), -3);
  EXPECT_THROW(document.getNextRecord(), std::out_of_range);
  EXPECT_THROW(document.RemoveRecord(-1), std::out_of_range);
  EXPECT_THROW(document.InsertRecord(3, false), std::out_of_range);
  EXPECT_THROW(document.GetFieldDef(3), std::out_of_range);
}

// A missing file is noticed before anything is discarded, so the three records stay. A wrong
// version is noticed after the old content is gone, and definitions and records are both empty.
TEST_F(TrptDocumentTest, SurvivesAMissingFileButIsEmptiedByAnotherVersion) {
  Load(PackReportData(kReport));
  EXPECT_THROW(document.LoadFromFile(files.Path(L"none.trpt")), karbel::Exception);
  EXPECT_EQ(document.GetRecordCount(), 3);

  EXPECT_THAT([&] { Load(PackReportData({.version = 2})); },
              Throws<karbel::Exception>(
                  Property(&karbel::Exception::GetText, L"数据文件版本不匹配，请重新生成报表。")));
  EXPECT_EQ(document.GetRecordCount(), 0);
  EXPECT_EQ(document.GetFieldDefCount(), 0);
}

constexpr std::size_t kEndTagSize = 14;

// The loader does without the end tag: a file cut right before it still gives three records, while
// each shorter length is refused.
TEST_F(TrptDocumentTest, RefusesAFileCutAnywhereBeforeItsEndTag) {
  const Bytes whole = PackReportData(kReport);
  for (std::size_t size = 0; size < whole.size() - kEndTagSize; ++size) {
    EXPECT_THROW(Load(whole.substr(0, size)), karbel::Exception) << size;
  }
  Load(whole.substr(0, whole.size() - kEndTagSize));
  EXPECT_EQ(document.GetRecordCount(), 3);
}

TEST_F(TrptDocumentTest, RefusesCountsThatTheFileCannotFill) {
  // Overwrites the four bytes just before the end tag. The reference to five characters accepts a
  // literal of four bytes with its closing null, which is not copied.
  const auto withLastLong = [](const standin::ReportData& data, const char(&count)[5]) {
    Bytes bytes = PackReportData(data);
    return bytes.replace(bytes.size() - kEndTagSize - 4, 4, count, 4);
  };
  // Counts are little-endian, so the bytes FF FF FF 7F stand for 2147483647 values, far more than
  // the file can hold.
  EXPECT_THROW(Load(withLastLong({}, "\xFF\xFF\xFF\xFF")), karbel::Exception);
  EXPECT_THROW(Load(withLastLong({.rows = {{}}}, "\xFF\xFF\xFF\x7F")), karbel::Exception);
  Load(withLastLong({.rows = {{}}}, "\xFF\xFF\xFF\xFF"));  // A negative number of values.
  EXPECT_EQ(document.GetRecordCount(), 1);
}

// A record is removed first, so a file that had been overwritten would differ from the old one.
// The listing shows that the failed save leaves no temporary file behind.
TEST_F(TrptDocumentTest, AFailedSaveLeavesTheOldFileWhole) {
  Load(PackReportData(kReport));
  document.RemoveLastRecord();
  {
    // The inner scope lifts the size limit before the files are checked.
    const FullDisk disk(100);
    EXPECT_THROW(document.SaveToFile(files.Path(L"a.trpt")), karbel::Exception);
  }
  EXPECT_EQ(files.Read(L"a.trpt"), PackReportData(kReport));
  EXPECT_THAT(files.Files(), ElementsAre(L"a.trpt"));
}

}  // namespace
}  // namespace zentrix::test
