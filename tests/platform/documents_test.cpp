/*
 * Checks the readers and writers of several document kinds: XML in different encodings, GBK-keyed
 * xmdx trees, report descriptions, binary report data and formulas. Most tests write bytes to a
 * temporary folder, load them through the class under test and compare what it gives back.
 * Malformed input is reported in different ways: CXmlDocument returns false, the description, xmdx
 * and report readers throw, and the formula calculator gives no variables and no value.
 */
#include <gmock/gmock.h>

#include <variant>

#include "host/foundation.h"
#include "host/toolkit.h"
#include "host/xml.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"

namespace zentrix::test {
namespace {

using namespace karbel::access;
using lumivane::report::CReportConfigFile;
using standin::ToGbk;

// The document is reused by later loads in the same test, so nothing of an earlier file may
// survive in it.
class Documents : public testing::Test {
 protected:
  bool Load(std::string_view bytes) { return document.LoadFile(folder.Write(L"a.xml", bytes)); }

  const TempFolder folder;
  CXmlDocument document;
};

// Copies the code units as they lie in memory, so the bytes have the machine's own order.
std::string Utf16(std::u16string_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

// The first half of the rounds opens and the second closes: 2 levels give <a><a></a></a>.
std::string Nested(int levels) {
  std::string text;
  for (int i = 0; i < 2 * levels; ++i) text += i < levels ? "<a>" : "</a>";
  return text;
}

TEST_F(Documents, XmlIsUtf8Utf16OrGbk) {
  // Without a mark or a declaration the encoding must be told from the bytes. In the last case 值
  // is D6 B5 in GBK, which is also a well-formed UTF-8 character, so there the declaration has to
  // decide.
  const std::pair<std::string, TextView> kCases[] = {
      {"<r 值='变电站'/>", L"变电站"},
      {"\uFEFF<r 值='变电站'/>", L"变电站"},
      {Utf16(u"\uFEFF<r 值='变电站'/>"), L"变电站"},
      {Utf16(u"<r 值='变电站'/>"), L"变电站"},
      {ToGbk(L"<r 值='变电站'/>"), L"变电站"},
      // These bytes are valid UTF-8 too.
      {ToGbk(L"<?xml version='1.0' encoding='GB2312'?><r 值='1'/>"), L"1"},
  };
  for (const auto& [bytes, value] : kCases) {
    EXPECT_TRUE(Load(bytes)) << bytes;
    EXPECT_EQ(document.GetElementRoot().GetAttrValue(L"值"), CString(value)) << bytes;
  }
}

TEST_F(Documents, MalformedOrTooDeepXmlLeavesAnEmptyRoot) {
  for (const std::string& bytes :
       std::vector<std::string>{"", "text", "<a><b/>", "<a/><b/>", Nested(257), Nested(100'000)}) {
    // Loading a good document first, at the greatest depth allowed, makes sure that the empty name
    // below comes from the failure and not from a fresh object. One level more, 257, is refused.
    ASSERT_TRUE(Load(Nested(256)));
    EXPECT_FALSE(Load(bytes)) << bytes.substr(0, 20);
    EXPECT_EQ(document.GetElementRoot().GetElementName(), L"");
  }
}

TEST_F(Documents, NoEntityFromOutsideIsExpanded) {
  const std::string secret = standin::ToUtf8(folder.Write(L"outside", "secret"));
  ASSERT_TRUE(Load("<!DOCTYPE r [<!ENTITY e SYSTEM '" + secret + "'>]><r>&e;&lt;</r>"));
  // The reference to the outside file stays as text, while the built-in &lt; is still resolved.
  EXPECT_EQ(document.GetElementRoot().GetText(), L"&e;<");
}

TEST_F(Documents, SavedXmlReadsBack) {
  CXmlDocument saved;
  saved.GetElementRoot().SetElementName(L"varList");
  // A reference into the list of children, which stays valid because no other child is added.
  CXmlElement& item = saved.GetElementRoot().GetChildElements().emplace_back();
  item.SetElementName(L"item");
  item.AddAttrValue(L"名称", L"<\"甲\" & 乙>");
  // A parser turns plain line breaks and tabs in an attribute into spaces, so they come back only
  // if they are saved as character references.
  item.AddAttrValue(L"值", L"一行\r\n\t二行");
  item.SetText(L"说明");
  // The folder doesn't exist, and saving doesn't create it.
  EXPECT_FALSE(saved.SaveFile(folder.Path(L"missing/a.xml")));
  ASSERT_TRUE(saved.SaveFile(folder.Path(L"a.xml")));

  ASSERT_TRUE(document.LoadFile(folder.Path(L"a.xml")));
  const CXmlElement& read = document.GetElementRoot().GetChildElements().at(0);
  EXPECT_EQ(read.GetAttributes(), item.GetAttributes());
  EXPECT_EQ(read.GetText(), L"说明");
}

TEST_F(Documents, XmdxNamesAreGbkBytes) {
  const CString path = folder.Write(L"a.xmdx", "<费用><Item 值='25.5'/></费用>");
  CFileDataReadStream stream(win32::CreateFileW(path, win32::FileAccess::Read));
  const CXmdxDocumentReader reader(stream);
  // The file is UTF-8, but names are handed out as GBK bytes and must be asked for that way:
  // \xD6\xB5 below is 值.
  EXPECT_EQ(reader.rootNode().GetName(), ToGbk(L"费用"));
  CXmdxElmFind find(reader.rootNode());
  ASSERT_TRUE(find.FindNext());
  EXPECT_EQ(find.DetachReader().GetDoubleAttr("\xD6\xB5"), 25.5);
  // The first reader has used up the stream, so a second finds no document in it.
  EXPECT_THROW(CXmdxDocumentReader{stream}, karbel::Exception);
}

TEST_F(Documents, ADescriptionsColumnsAreKeyedWithHalfWidthBrackets) {
  CReportConfigFile description;
  description.loadConfigFile(folder.Write(L"a.xml",
                                          "<Report><Title/><Column name='合价（元）' "
                                          "field='单价*工程量' kind='4' precision='2'/></Report>"));
  const auto columns = CCommToolkit::GetConfigColumnMap(description);
  ASSERT_EQ(columns.size(), 1u);
  // The file has full-width brackets around 元; a lookup with those would find nothing.
  const auto& column = columns.at(L"合价(元)");
  EXPECT_EQ(column.field, L"单价*工程量");
  EXPECT_EQ(column.kind, CReportConfigFile::ColumnKind::Formula);
  EXPECT_EQ(column.precision, 2);
  // Unlike CXmlDocument, which returns false, this one throws on broken XML.
  EXPECT_THROW(description.loadConfigFile(folder.Write(L"a.xml", "<Report>")), karbel::Exception);
}

TEST_F(Documents, ReportDataReadsByItsFieldsTypesAndIsSavedUnchanged) {
  // The file as a plain sequence of items, numbers and texts, in the order in which the reader
  // expects them.
  const std::vector<std::variant<int, TextView>> kItems = {L"<VELKOR REPORTDATA>",
                                                           3,  //
                                                           L"<FIELD DEFINES>",
                                                           2,
                                                           2,
                                                           L"Name",
                                                           L"",
                                                           L"",
                                                           100,
                                                           0,
                                                           1,
                                                           1,
                                                           L"数量",
                                                           L"",
                                                           L"",
                                                           100,
                                                           0,
                                                           1,  //
                                                           L"<RECORD TAGS>",
                                                           1,
                                                           L"报表行合并",
                                                           L"",
                                                           0,  //
                                                           L"<DATA RECORDS>",
                                                           2,
                                                           0,
                                                           3,
                                                           255,
                                                           L"no field",
                                                           0,
                                                           L"电缆",
                                                           1,
                                                           L"2.50",
                                                           0,
                                                           1,
                                                           1,
                                                           L"0.0"};
  CFileDataWriteStream out(win32::CreateFileW(folder.Path(L"a.trpt"), win32::FileAccess::Replace));
  for (const auto& item : kItems) {
    // The index tells a number from a text, since they are stored differently.
    item.index() == 0 ? out.WriteLong(std::get<int>(item))
                      : out.WriteString(std::get<TextView>(item));
  }
  // Needed before reading, as the file takes its place only on Commit.
  out.Commit();

  CTrptDocument report;
  report.LoadFromFile(folder.Path(L"a.trpt"));
  EXPECT_EQ(report.GetRecordCount(), 2);
  // Field names match in any case. As a number, 2.50 reads as 2.5 and 0.0 as an empty text; a
  // record without a value for a field gives an empty text too.
  EXPECT_EQ((CTextArray{report.GetFieldOfStr(0, L"NAME"), report.GetFieldOfStr(0, L"数量"),
                        report.GetFieldOfStr(1, L"Name"), report.GetFieldOfStr(1, L"数量")}),
            (CTextArray{L"电缆", L"2.5", L"", L""}));
  report.SaveToFile(folder.Path(L"b.trpt"));
  const std::string bytes = folder.Read(L"a.trpt");
  // The original texts must be kept for saving: 2.50 is written back as such, and so is the value
  // numbered 255, which belongs to no field.
  EXPECT_EQ(folder.Read(L"b.trpt"), bytes);

  // A file cut at any byte is refused, also where the cut falls between two items.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const CString cut = folder.Write(L"cut.trpt", bytes.substr(0, length));
    EXPECT_THROW(report.LoadFromFile(cut), karbel::Exception) << length;
  }
}

TEST(Formula, HasChineseVariablesAndNoValueUnlessItIsFinite) {
  karbel::parallel::CFormulaCalculator calculator;
  calculator.AnalyseFormula(L"(人工费 + 材料费2) / 工程量");
  EXPECT_THAT(calculator.GetVariableList(),
              testing::UnorderedElementsAre(L"人工费", L"材料费2", L"工程量"));
  calculator.SetVariableValue(L"人工费", 4);
  calculator.SetVariableValue(L"材料费2", 6);
  // 工程量 has no value yet, so there is no result to give. With 4 it is (4 + 6) / 4 = 2.5.
  EXPECT_EQ(calculator.CalculateAnalyse(), std::nullopt);
  calculator.SetVariableValue(L"工程量", 4);
  EXPECT_EQ(calculator.CalculateAnalyse(), 2.5);

  // The last one is a valid variable behind 999 spaces, so length alone can make a formula
  // unusable.
  for (const CString& broken : CTextArray{L"", L"单价*", L"(单价", L"1,单价", CString(999, L'('),
                                          CString(999, L' ') + L"单价"}) {
    calculator.AnalyseFormula(broken);
    // The variables of the formula analysed before must be gone as well.
    EXPECT_EQ(calculator.GetVariableList(), CTextArray{}) << broken.substr(0, 9);
    EXPECT_EQ(calculator.CalculateAnalyse(), std::nullopt) << broken.substr(0, 9);
  }
}

}  // namespace
}  // namespace zentrix::test
