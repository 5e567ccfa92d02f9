// Bids that are made to do harm, each against the sample's tender.

#include "host_fixture.h"

namespace zentrix::test {
namespace {

using standin::Bytes;
using standin::Entries;

constexpr TextView kBill = L"建筑分部分项工程量清单";

Bytes Repeated(std::string_view text, int count) {
  Bytes bytes;
  while (count-- > 0) bytes += text;
  return bytes;
}

Bytes BidOf(const Entries& reports) {
  return standin::PackTenderBill(
      {.fileType = L"投标报价", .otherEntries = {{"报表附件.zip", standin::PackZip(reports)}}});
}

class HostileInputTest : public HostFixture {
 protected:
  json EvaluateBid(int expectedStatus) {
    return Evaluate("--tender tender.vzk9 --bid bad.fjx9", expectedStatus)["bids"][0];
  }

  // Needs bad.fjx9 in the folder. Status 1 and a message are not enough: the bid's bytes must also
  // be the same after the run.
  void ExpectRefusal() {
    const Bytes before = folder.Read(L"bad.fjx9");
    const json bid = EvaluateBid(1);
    EXPECT_EQ(bid["imported"], false);
    EXPECT_NE(bid["message"], "");
    EXPECT_TRUE(folder.Read(L"bad.fjx9") == before);
  }

  void ExpectRefusal(const char* what, const Bytes& bid) {
    SCOPED_TRACE(what);
    folder.Write(L"bad.fjx9", bid);
    ExpectRefusal();
  }

  // Of a bid that passes.
  const Entries package = standin::ListTar(folder.Read(L"bid1.fjx9"));
  // Members are initialised in the order of declaration. This one reads package, and the two
  // entries below read this one, so the order must stay.
  const Entries reports = standin::ListZip(standin::ContentOf(package, "报表附件.zip"));
  const standin::Entry data{ToUtf8(kBill) + ".trpt", ContentOf(reports, ToUtf8(kBill) + ".trpt")};
  const standin::Entry description{ToUtf8(kBill) + ".xml",
                                   ContentOf(reports, ToUtf8(kBill) + ".xml")};
};

TEST_F(HostileInputTest, WhatWouldFillTheStackOrTheMemoryIsRefused) {
  // The opening and closing tags balance, so the text is well-formed and its depth is what has to
  // be refused.
  const Bytes deep = Repeated("<Project>", 100'000) + Repeated("</Project>", 100'000);
  ExpectRefusal("deep attributes", standin::PackTar({{"Project.xmdx", deep}, package[1]}));
  ExpectRefusal("a deep description", BidOf({data, {description.name, deep}}));
  ExpectRefusal(
      "a wide description",
      BidOf({data, {description.name, "<Report>" + Repeated("<a/>", 300'000) + "</Report>"}}));

  // If each covered row took its own copy, 10,000 characters over 1,000 rows would come to ten
  // million, out of a small bid.
  standin::ReportData merged{.fields = {{L"项目名称"}}, .tags = {standin::MergedCell(0, 0, 1000)}};
  merged.rows.resize(1000);
  merged.rows[0] = {CString(10'000, L'土')};
  ExpectRefusal("a long text merged over many rows",
                BidOf(standin::EntriesOf({{CString(kBill), merged}})));
}

TEST_F(HostileInputTest, OnlyARegularFileCountsAsTheReportArchive) {
  folder.Write(L"Project.xmdx", package[0].content);
  folder.Write(L"outside.zip", package[1].content);
  // The command in make gets entry as its last argument, and tar renames that to the report
  // archive's name. outside.zip is packed first, so that a hard link to it is stored as a link and
  // not as content; -S stores the huge file without writing out its holes.
  const auto pack = [this](const std::string& make) {
    ASSERT_EQ(Shell("rm -f entry && " + make +
                    " entry && tar -PScf bad.fjx9 --transform "
                    "'s,^entry,报表附件.zip,' Project.xmdx outside.zip entry"),
              0);
  };
  for (const char* make :
       {"ln -s $PWD/outside.zip", "ln outside.zip", "mkfifo", "truncate -s 1T"}) {
    SCOPED_TRACE(make);
    pack(make);
    ExpectRefusal();
  }
  // The same packing with a plain copy passes, so the refusals above come from the kind of entry
  // and not from the way it was packed.
  pack("cp outside.zip");
  EXPECT_EQ(Verdict(EvaluateBid(0)), "3");
}

TEST_F(HostileInputTest, OfRepeatedReportsTheLastIsEvaluated) {
  // The packer refuses to repeat a name.
  const auto bidOf = [this](const Bytes& first, const Bytes& last) {
    // The last report is packed as .twin and renamed in the finished bytes. Both endings have five
    // bytes, so the offsets in the ZIP stay right. The loop is needed because a ZIP holds each
    // name twice, in the entry's own header and in the central directory.
    Bytes archive =
        standin::PackZip({{data.name, first}, description, {ToUtf8(kBill) + ".twin", last}});
    for (std::size_t at; (at = archive.find(".twin")) != Bytes::npos;)
      archive.replace(at, 5, ".trpt");
    return standin::PackTar({package[0], {package[1].name, archive}});
  };
  ExpectRefusal("the last is damaged", bidOf(data.content, "damaged"));
  folder.Write(L"bad.fjx9", bidOf("damaged", data.content));
  EXPECT_EQ(EvaluateBid(0)["imported"], true);
}

TEST_F(HostileInputTest, APriceThatIsNoFiniteNumberFailsAsZeroDoes) {
  const auto verdictOf = [this](const CString& price, standin::FieldType type) {
    const standin::ReportData bill{
        .fields = {{L"项目编码"},
                   {L"项目名称"},
                   {L"项目特征"},
                   {L"计量单位"},
                   {L"工程量"},
                   {L"综合单价", type},
                   {L"合价"}},
        .rows = {{L"BT1101A01001", L"挖基坑土方", L"普通土", L"m3", L"1260", price, L"38102.4"}}};
    folder.Write(L"bad.fjx9", BidOf(standin::EntriesOf({{CString(kBill), bill}})));
    return Verdict(EvaluateBid(0));
  };
  for (const auto type : {standin::FieldType::Number, standin::FieldType::Text}) {
    const std::string zero = verdictOf(L"0", type);
    // Shows that the verdict tells a fitting price from zero, without which the comparisons below
    // would prove nothing. 30.24 fits the row: 1260 × 30.24 = 38102.4.
    EXPECT_NE(zero, verdictOf(L"30.24", type));
    // 1e999 looks like an ordinary number but lies beyond the range of a double.
    for (const wchar_t* price : {L"nan", L"inf", L"1e999"}) {
      EXPECT_EQ(verdictOf(price, type), zero) << ToUtf8(price);
    }
  }
}

}  // namespace
}  // namespace zentrix::test
