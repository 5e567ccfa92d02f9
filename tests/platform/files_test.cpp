/*
 * Checks the file layer, which takes Windows-style paths and calls and works on a POSIX file
 * system, and the binary streams on top of it. Each test that touches the disk has its own
 * temporary folder and compares its files and bytes afterwards. The writing streams put data aside
 * until Commit, so the order is write, commit, then read.
 */
#include "host/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/foundation.h"
#include "host/streams.h"
#include "platform/encoding.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace zentrix::test {
namespace {

using namespace std::string_literals;
using karbel::access::CFileDataReadStream;
using karbel::access::CFileDataWriteStream;
using win32::CreateFileW;
using win32::FileAccess;

TEST(Files, AreFoundWhateverTheSeparatorsAndTheLetterCase) {
  const TempFolder folder;
  folder.Write(L"Work/project.xmdx", "old");
  const CString source = folder.Write(L"new", "new");

  EXPECT_TRUE(CFileToolkit::FileExist(folder.Path(L"\\WORK\\\\Project.xmdx")));
  EXPECT_FALSE(CFileToolkit::FileExist(folder.Path(L"Work")));
  // A system call would stop at the zero character and find the file "new", so such a path has to
  // be refused beforehand.
  EXPECT_FALSE(CFileToolkit::FileExist(source + L'\0' + L".xml"));
  EXPECT_TRUE(CFileToolkit::CreateDirectoryW(folder.Path(L"work\\报表\\A\\")));
  // The existing file is found in spite of the case and overwritten under its own name; no second
  // file appears.
  EXPECT_TRUE(win32::CopyFileW(source, folder.Path(L"work\\PROJECT.xmdx")));
  EXPECT_TRUE(win32::CopyFileW(source, folder.Path(L"work/B")));
  // Here source and target are the same file, and copying must not lose it.
  EXPECT_TRUE(win32::CopyFileW(source, folder.Path(L"NEW")));

  EXPECT_EQ(folder.Files(), (CTextArray{L"Work/B", L"Work/project.xmdx", L"new"}));
  EXPECT_EQ(folder.Read(L"Work/project.xmdx"), "new");
  EXPECT_EQ(CFileToolkit::ReadDirectory(folder.Path(L"Work")),
            (CTextArray{folder.Path(L"Work/B"), folder.Path(L"Work/project.xmdx")}));
  // The folder goes with its files and subfolders.
  EXPECT_TRUE(CFileToolkit::DeleteToRecycle(folder.Path(L"WORK\\")));
  EXPECT_EQ(folder.Files(), CTextArray{L"new"});
}

TEST(Files, APathSplitsAtEitherSeparator) {
  const CString path = L"a.b/c\\\\表.1.trpt";
  EXPECT_EQ(CFileToolkit::GetFileDirectory(path), L"a.b/c");
  EXPECT_EQ(CFileToolkit::GetFileLogicName(path), L"表.1.trpt");
  EXPECT_EQ(CFileToolkit::GetFileBaseName(path), L"表.1");
  EXPECT_EQ(CFileToolkit::GetFileExtendName(path), L".trpt");
  // The dot belongs to the folder, so the file has no extension.
  EXPECT_EQ(CFileToolkit::GetFileExtendName(L"a.b\\c"), L"");
  EXPECT_EQ(CFileToolkit::FormatFilename(path), L"a.b/c/表.1.trpt");
}

TEST(Files, OnlyRegularFilesOpen) {
  const TempFolder folder;
  ASSERT_EQ(mkfifo(standin::ToUtf8(folder.Path(L"pipe")).c_str(), 0600), 0);
  // Opening a pipe for reading would normally wait for a writer, so this must fail without
  // blocking. "missing" comes last because the error text below is that of the latest failure.
  for (const auto* name : {L"pipe", L".", L"missing"}) {
    EXPECT_FALSE(CreateFileW(folder.Path(name), FileAccess::Read)) << name;
  }
  EXPECT_EQ(CLibToolkit::GetWin32LastError(), L"No such file or directory");
}

TEST(Files, AHeldOrReadOnlyFileCannotBeMonopolised) {
  const TempFolder folder;
  const CString path = folder.Write(L"bid.vzk9", "bid");
  CFileMonopolize second;
  {
    CFileMonopolize first;
    ASSERT_TRUE(first.reset(path));
    // Holding a file keeps out a second holder, not a reader.
    EXPECT_TRUE(win32::CopyFileW(path, folder.Path(L"copy")));
    EXPECT_FALSE(second.reset(path));
  }
  EXPECT_TRUE(second.reset(path));
  chmod(standin::ToUtf8(path).c_str(), 0444);
  EXPECT_FALSE(second.reset(path));
}

TEST(Files, AProfileValueComesFromItsOwnSection) {
  const TempFolder folder;
  const CString path = folder.Write(
      L"config.ini",
      "\uFEFF[userset]\r\n;Precis=1\r\n precis = 0.001 \r\nEmpty=\r\n[Other]\r\nKey=2");
  const auto read = [&path](TextView key) {
    return win32::GetPrivateProfileStringW(L"UserSet", key, L"fallback", path);
  };
  EXPECT_EQ(read(L"Precis"), L"0.001");
  // A key that is present but empty gives an empty text, not the fallback.
  EXPECT_EQ(read(L"Empty"), L"");
  EXPECT_EQ(read(L"Key"), L"fallback");
}

TEST(Streams, ItemsAreLittleEndianAndTextsUtf16) {
  const TempFolder folder;
  CFileDataWriteStream out(CreateFileW(folder.Path(L"data"), FileAccess::Replace));
  out.WriteLong(-2);
  out.WriteString(L"A名𠮷");
  out.Commit();
  // The length 4 counts UTF-16 units: one each for A and 名, two for 𠮷. The s suffix keeps the zero
  // bytes in the expected text.
  EXPECT_EQ(folder.Read(L"data"), "\xFE\xFF\xFF\xFF\4\0\0\0A\0\x0D\x54\x42\xD8\xB7\xDF"s);
}

TEST(Streams, TextsOfAnyLengthReadBack) {
  const TempFolder folder;
  // The leading "a" moves the surrogate pairs to odd positions, so a buffer with an even number of
  // units would split one. The last text is half a pair and must survive unchanged.
  CTextArray texts = {L"", CString(100'000, L'𠮷').insert(0, L"a"), CString(1, wchar_t{0xD800})};
  texts.resize(20'000, L"挖一般土方");
  CFileDataWriteStream out(CreateFileW(folder.Path(L"data"), FileAccess::Replace));
  for (const CString& text : texts) out.WriteString(text);
  out.Commit();

  CFileDataReadStream in(CreateFileW(folder.Path(L"data"), FileAccess::Read));
  // Not empty, so that reading the first, empty text has to clear it.
  CString text = L"earlier";
  for (const CString& expected : texts) {
    in.ReadString(text);
    ASSERT_TRUE(text == expected);
  }
  EXPECT_EQ(in.GetRemaining(), 0u);
  EXPECT_THROW(in.ReadLong(), karbel::Exception);
}

TEST(Streams, ALengthThatTheRestCannotFillIsRefusedBeforeAllocating) {
  const TempFolder folder;
  // The lengths are 2147483647, a negative number, 2 units with 3 of their 4 bytes present, and
  // one that is itself cut short.
  for (const std::string& bytes : {"\xFF\xFF\xFF\x7F"s, "\0\0\0\x80"s, "\2\0\0\0abc"s, "\1\0"s}) {
    CFileDataReadStream in(CreateFileW(folder.Write(L"data", bytes), FileAccess::Read));
    CString text;
    EXPECT_THROW(in.ReadString(text), karbel::Exception);
    // An unchanged capacity shows that no memory was reserved for the claimed length.
    EXPECT_EQ(text.capacity(), CString().capacity());
  }
}

TEST(Streams, WhatLostAWriteCannotTakeTheOldFilesPlace) {
  const TempFolder folder;
  {
    CFileDataWriteStream out(CreateFileW(folder.Write(L"data", "old"), FileAccess::Replace));
    out.WriteString(L"more than eight bytes");
    {
      const FullDisk disk(8);
      EXPECT_THROW(out.Commit(), karbel::Exception);
    }
    // There is room again, but bytes were lost, so the stream must go on refusing.
    EXPECT_THROW(out.Commit(), karbel::Exception);
  }
  // Looked at after the stream is destroyed, which must also remove its unfinished file.
  EXPECT_EQ(folder.Files(), CTextArray{L"data"});
  EXPECT_EQ(folder.Read(L"data"), "old");
}

}  // namespace
}  // namespace zentrix::test
