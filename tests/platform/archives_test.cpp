// The archives here are written, and checked, by the tar and zip programs.
#include "host/archives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/encoding.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace zentrix::test {
namespace {

using namespace karbel::access;
using standin::ToGbk;
using standin::ToUtf8;

// Gives each test its own folder. Shell commands work in "in", archives lie beside it, and
// extraction goes to "out", so a file that escapes from "out" lands where the tests can see it.
class Archives : public testing::Test {
 protected:
  // Runs in the subfolder "in", and gives what the commands print.
  std::string Shell(const std::string& commands) {
    // With set -e the first failing command ends the script with an error. The output goes to a
    // file outside "in", which keeps it out of archives made of the whole subfolder.
    const std::string script = "set -e; cd '" + ToUtf8(folder.Path()) +
                               "'; mkdir -p in; cd in; exec >../printed; " + commands;
    EXPECT_EQ(std::system(script.c_str()), 0) << commands;
    return folder.Read(L"printed");
  }

  // The operation changes the file. On every disk too small for that it must fail without a trace.
  void ExpectAllOrNothing(TextView name, const std::function<bool()>& operation) {
    // The content and the list of files are both compared, so a temporary file left behind counts
    // as a trace too.
    const std::string before = folder.Read(name);
    const CTextArray files = folder.Files();
    // The disk is full only during the operation; the comparisons below run without the limit.
    const auto succeedsWithin = [&operation](std::size_t limit) {
      const FullDisk disk(limit);
      return operation();
    };
    std::size_t limit = 0;
    // The same operation is repeated after each failure, with 50 bytes more room, so a failed
    // attempt must also leave its objects usable. The upper bound ends the loop if the operation
    // never succeeds.
    for (; !succeedsWithin(limit); limit += 50) {
      ASSERT_EQ(folder.Read(name), before) << limit;
      ASSERT_EQ(folder.Files(), files) << limit;
      ASSERT_LT(limit, 20'000u);
    }
    // Success with less room than the new file needs would mean that the limit had not been in
    // force.
    EXPECT_GE(limit, folder.Read(name).size());
    EXPECT_NE(folder.Read(name), before);
  }

  const TempFolder folder;
  const CString out = folder.Path(L"out");
};

class Zip : public Archives {
 protected:
  // "name=content" of each entry, or "name failed".
  CTextArray Unzip() {
    // Opened anew on each call, so it reads what is on disk and not what a writer remembers.
    CLiteUnzipWrapper archive(path, out);
    EXPECT_TRUE(archive.IsOpen());
    CTextArray entries;
    for (int i = 0; i < archive.GetFileCount(); ++i) {
      const CString name = archive.GetEntryName(i);
      // A failed entry doesn't end the loop, which lets the tests see that later entries still
      // come out.
      const bool written = archive.UnzipFileAt(i, archive.GetZipName(i));
      entries.push_back(
          name + (written ? L"=" + standin::FromUtf8(folder.Read(L"out/" + name)) : L" failed"));
    }
    return entries;
  }

  const CString path = folder.Path(L"a.zip");
};

TEST_F(Zip, ListsRegularFilesUnderUtf8AndGbkNames) {
  // The second byte of "昞" in GBK is that of a backslash.
  const std::string gbk = "'" + ToGbk(L"清单昞.trpt") + "'";
  // The folder entry and the link, which -y stores as a link, are not counted. A backslash in a
  // decoded name becomes a slash, so a\b is listed as a/b, but the second byte of 昞 must not be
  // taken for one.
  Shell("mkdir 报表; printf 1 >报表/封面.xml; printf 2 >" + gbk +
        "; : >'a\\b'; ln -s /etc/hosts link;"
        "zip -qy -nw ../a.zip 报表 报表/封面.xml link " +
        gbk + " 'a\\b'");
  EXPECT_EQ(Unzip(), (CTextArray{L"报表/封面.xml=1", L"清单昞.trpt=2", L"a/b="}));
}

TEST_F(Zip, NothingIsWrittenOutsideTheDestination) {
  // "out" already holds two links that lead to "outside": link, for a folder, and f, for a file.
  // The names try to climb with "..", to pass through link, and to reach it in capitals.
  Shell(
      R"(mkdir -p ../out ../outside link; ln -s ../outside ../out/link; ln -s ../outside/f ../out/f
           set -- '..\up' '..\outside\up' 'new\..\link\up' link/up LINK\\new\\up f
           for name; do printf x >"$name"; done; zip -q -nw ../a.zip "$@"; rm -r ../in)");
  // f succeeds because the new file takes the place of the link; following the link would have put
  // f into "outside", which the listing below shows to be empty.
  EXPECT_EQ(Unzip(), (CTextArray{L"../up failed", L"../outside/up failed", L"new/../link/up failed",
                                 L"link/up failed", L"LINK/new/up failed", L"f=x"}));
  EXPECT_EQ(Shell("ls .. ../outside"), "..:\na.zip\nin\nout\noutside\nprinted\n\n../outside:\n");
}

TEST_F(Zip, ADamagedEntryFailsAndLeavesTheOldFile) {
  // Stored without compression by -0, the text can be found in the archive. The replacement has
  // the same length, so only the checksum gives the change away.
  Shell("printf 'price 100' >a; printf 2 >b; zip -q0 ../a.zip a b");
  std::string bytes = folder.Read(L"a.zip");
  folder.Write(L"a.zip", bytes.replace(bytes.find("price 100"), 9, "price 900"));
  folder.Write(L"out/a", "old");
  EXPECT_EQ(Unzip(), (CTextArray{L"a failed", L"b=2"}));
  // No partly written file may remain beside the old one.
  EXPECT_EQ(folder.Files(L"out"), (CTextArray{L"a", L"b"}));
  EXPECT_EQ(folder.Read(L"out/a"), "old");
}

TEST_F(Zip, AnEntryLargerThanItClaimsFails) {
  Shell("head -c 100000 /dev/zero >a; zip -q ../a.zip a");
  std::string bytes = folder.Read(L"a.zip");
  constexpr std::size_t kThirdByteOfSize = 26;
  // The size is changed in the central directory, whose headers start with PK\1\2. 100000 is
  // 0x0186A0; with its third byte 0 the entry claims 0x86A0, or 34464 bytes.
  bytes[bytes.rfind("PK\1\2") + kThirdByteOfSize] = 0;
  folder.Write(L"a.zip", bytes);
  EXPECT_EQ(Unzip(), CTextArray{L"a failed"});
}

TEST_F(Zip, NoMoreComesOutThanIsInProportionToTheArchive) {
  // Zeros shrink to about a thousandth, so the archive is tiny. What may come out is counted over
  // the whole archive: 24M for a fits, another 24M for b doesn't, and the one byte of c still
  // does.
  Shell("truncate -s 24M a b; printf 1 >c; zip -q ../a.zip a b c");
  CLiteUnzipWrapper archive(path, out);
  for (int i = 0; i < archive.GetFileCount(); ++i) {
    EXPECT_EQ(archive.UnzipFileAt(i, archive.GetZipName(i)), i != 1);
  }
  EXPECT_EQ(folder.Files(L"out"), (CTextArray{L"a", L"c"}));
}

TEST_F(Zip, AnArchiveCutShortDoesNotOpen) {
  Shell("printf 1 >a; zip -q ../a.zip a");
  const std::string bytes = folder.Read(L"a.zip");
  // Starts with an empty file and stops one byte short of the whole archive.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const CLiteUnzipWrapper archive(folder.Write(L"cut.zip", bytes.substr(0, length)), out);
    EXPECT_FALSE(archive.IsOpen()) << length;
    EXPECT_EQ(archive.GetFileCount(), 0);
  }
}

TEST_F(Zip, AChangedArchiveKeepsItsOtherEntriesAndItsNames) {
  const std::string gbk = ToGbk(L"清单.trpt");
  Shell("mkdir d; printf old >" + gbk + "; printf kept >d/k; zip -q ../a.zip d " + gbk + " d/k");
  const CString file = folder.Write(L"new", "new");
  ExpectAllOrNothing(L"a.zip", [&] {
    // With false the existing entries are kept. If a step fails, Close is not reached, and
    // destroying the wrapper must leave the old archive as it was.
    CLiteZipWrapper archive(path, false);
    // Index 0 is the GBK-named file, since the folder d, though first in the archive, isn't
    // counted.
    return archive.Create() && archive.ZipFileAt(0, file) && archive.ZipFile(file, L"封面.xml") &&
           archive.Close();
  });
  EXPECT_EQ(Unzip(), (CTextArray{L"清单.trpt=new", L"d/k=kept", L"封面.xml=new"}));
  // Unzip shows decoded names only; the raw bytes prove that the replaced entry kept its GBK name.
  EXPECT_NE(folder.Read(L"a.zip").find(gbk), std::string::npos);
}

TEST_F(Zip, ANewArchiveMayStayEmpty) {
  // With true the old content doesn't matter, so it need not even be an archive. A source file
  // that is missing fails by itself and doesn't spoil the archive.
  CLiteZipWrapper archive(folder.Write(L"a.zip", "anything"), true);
  ASSERT_TRUE(archive.Create());
  EXPECT_FALSE(archive.ZipFile(folder.Path(L"missing"), L"a"));
  ASSERT_TRUE(archive.Close());
  EXPECT_EQ(Unzip(), CTextArray{});
}

class Tar : public Archives {
 protected:
  bool Open(TextView name = L"a.tar") {
    // The one package is opened again and again within a test, so Open must drop what it held
    // before.
    return package->Open(win32::CreateFileW(folder.Path(name), win32::FileAccess::Read));
  }

  std::string Content(TextView name) {
    const auto* entry = package->FindEntry(name);
    if (!entry) return "absent";
    const auto stream = package->OpenEntryStream(*entry);
    // Before the first read the remaining length is the size of the entry.
    std::string bytes(stream->GetRemaining(), '\0');
    stream->Read(std::as_writable_bytes(std::span(bytes)));
    return bytes;
  }

  bool Add(TextView name, std::string_view content) {
    const auto bytes = std::as_bytes(std::span(content));
    CMemoryDataReadStream stream(
        std::make_shared<std::vector<std::byte>>(bytes.begin(), bytes.end()));
    // There is no separate closing step: the tests read the changed file from disk straight after
    // this call.
    return package->AddEntry(name, stream);
  }

  const karbel::share_ptr<IFilePackageEx> package = Package::PACKAGEAPI_NewTarFilePackage();
};

TEST_F(Tar, ReadsUtf8AndGbkNamesInEveryFormat) {
  Shell("printf 1 >报表附件.zip; printf 2 >" + ToGbk(L"工程属性.xmdx") +
        "; printf 3 >project.xmdx");
  for (const std::string format : {"gnu", "pax", "ustar", "v7"}) {
    SCOPED_TRACE(format);
    // "out" is removed each time, or files from the previous format would hide a failure.
    // Archiving "." stores names with a leading "./", which lookups must do without.
    Shell("rm -rf ../out; tar --format=" + format + " -cf ../a.tar .");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Content(L"报表附件.zip") + Content(L"工程属性.xmdx") + Content(L"Project.xmdx"),
              "123");
    // Part of a name finds nothing, whereas an empty name stands for the whole package.
    EXPECT_FALSE(package->ExtractEntry(out, L"附件.zip"));
    EXPECT_TRUE(package->ExtractEntry(out, L""));
    EXPECT_EQ(folder.Files(L"out"),
              (CTextArray{L"project.xmdx", L"工程属性.xmdx", L"报表附件.zip"}));
  }
}

TEST_F(Tar, OnlyRegularFilesComeOutAndOnlyInsideTheDestination) {
  Shell(
      "printf 1 >a; ln a hard; ln -s .. link; mkfifo pipe; truncate -s 1T holes; printf 2 >up; "
      "printf 3 >z");
  for (const std::string format : {"gnu", "pax"}) {
    SCOPED_TRACE(format);
    // -P keeps the leading "/" and "..", the transform turns up into ../up, and -S stores the
    // terabyte of holes in next to no space. As a is stored first, hard becomes a link entry.
    Shell("rm -rf ../out; tar --format=" + format +
          " -PSc --transform 's,^up,../up,' -f ../a.tar a hard link pipe /dev/null holes up z");
    ASSERT_TRUE(Open());
    EXPECT_FALSE(package->ExtractEntry(out, L"holes"));
    // The result is false because of the refused entries, yet a and z, the first and the last, are
    // written.
    EXPECT_FALSE(package->ExtractEntry(out, L""));
    EXPECT_EQ(Shell("ls -A ../out; test ! -e ../up"), "a\nz\n");
  }
}

TEST_F(Tar, APackageCutShortIsRefused) {
  Shell("printf 1 >a; printf 2 >b; tar -cf ../a.tar a b");
  const std::string bytes = folder.Read(L"a.tar");
  // An entry is a header block and a content block of 512 bytes, so two take 2048 bytes and the
  // end block makes 2560. The rest of tar's padding isn't needed.
  constexpr std::size_t kTwoEntriesAndAnEndBlock = 5 * 512;
  for (std::size_t length = 0; length <= kTwoEntriesAndAnEndBlock; ++length) {
    folder.Write(L"cut.tar", bytes.substr(0, length));
    ASSERT_EQ(Open(L"cut.tar"), length == kTwoEntriesAndAnEndBlock) << length;
  }
  // Byte 1024 begins the second header, with the name b.
  folder.Write(L"cut.tar", std::string(bytes).replace(1024, 1, "c"));
  EXPECT_FALSE(Open(L"cut.tar")) << "the second header's checksum is wrong";
}

TEST_F(Tar, OfRepeatedNamesTheLastCountsAndAllGoTogether) {
  Shell("printf 1 >a; printf 2 >A; printf 3 >b; printf 4 >B; tar -cf ../a.tar a b A B");
  ASSERT_TRUE(Open());
  // Names match in any letter case, so the later A hides a. Removing takes both, which is why the
  // second removal finds nothing.
  EXPECT_EQ(Content(L"a"), "2");
  EXPECT_TRUE(package->RemoveEntry(L"a"));
  EXPECT_FALSE(package->RemoveEntry(L"a"));
  EXPECT_TRUE(Add(L"b", "5"));
  // One entry replaces b and B, under the stored name B.
  EXPECT_EQ(Shell("tar -tf ../a.tar; tar -xOf ../a.tar"), "B\n5");
}

TEST_F(Tar, AChangedPackageKeepsItsOtherEntriesAndItsNames) {
  const std::string gbk = ToGbk(L"报表附件.zip");
  // Longer than the 100 bytes of a header's name field, so pax keeps it in an extended header that
  // the rewriting must carry over.
  const std::string longName(150, 'n');
  Shell("printf old >" + gbk + "; printf kept >" + longName +
        "; ln -s a link;"
        "tar --format=pax -cf ../a.tar link " +
        gbk + " " + longName);
  ASSERT_TRUE(Open());
  // The name differs in case from the stored one, so this replaces the entry in its place; the
  // next call adds one at the end.
  ExpectAllOrNothing(L"a.tar", [this] { return Add(L"报表附件.ZIP", "new"); });
  ExpectAllOrNothing(L"a.tar", [this] { return Add(L"说明.txt", "added"); });
  EXPECT_EQ(Content(L"报表附件.zip"), "new");
  EXPECT_EQ(Shell("tar --quoting-style=literal -tf ../a.tar; tar -xOf ../a.tar"),
            "link\n" + gbk + "\n" + longName + "\n说明.txt\nnewkeptadded");
}

}  // namespace
}  // namespace zentrix::test
