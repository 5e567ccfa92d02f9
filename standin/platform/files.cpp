#include "host/files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/encoding.h"
#include "platform/errors.h"
#include "platform/open_file.h"
#include "platform/paths.h"

namespace fs = std::filesystem;
using standin::FromPathBytes;
using standin::NativePath;
using standin::Succeeds;

namespace win32 {

FileHandle CreateFileW(TextView path, FileAccess access) {
  FileHandle file;
  Succeeds([&] { file = std::make_shared<File>(NativePath(path), access); });
  return file;
}

bool CopyFileW(TextView source, TextView target) {
  return Succeeds([&] {
    const File original(NativePath(source), FileAccess::Read);
    const fs::path copyPath = NativePath(target);
    if (fs::exists(copyPath) && fs::equivalent(original.Path(), copyPath)) return;
    File copy(copyPath, FileAccess::Replace);
    copy.WriteFrom(original, 0, original.Size());
    copy.Commit();
  });
}

bool DeleteFileW(TextView path) {
  return Succeeds([path] {
    if (unlink(NativePath(path).c_str()) != 0) standin::FailWithErrno();
  });
}

CString GetTempPathW() {
  const char* folder = std::getenv("TMPDIR");
  return CFileToolkit::FormatDirectory(folder && *folder ? FromPathBytes(folder) : L"/tmp");
}

}  // namespace win32

namespace karbel::commkit {

bool CFileToolkit::FileExist(TextView path) {
  std::error_code error;
  return fs::is_regular_file(NativePath(path), error);
}

bool CFileToolkit::DirectoryExist(TextView path) {
  std::error_code error;
  return fs::is_directory(NativePath(path), error);
}

bool CFileToolkit::CreateDirectoryW(TextView folder) {
  return Succeeds([folder] { fs::create_directories(NativePath(folder)); });
}

bool CFileToolkit::DeleteToRecycle(TextView folder) {
  return Succeeds([folder] {
    if (!DirectoryExist(folder)) standin::Fail(std::errc::not_a_directory);
    fs::remove_all(NativePath(folder));
  });
}

CTextArray CFileToolkit::ReadDirectory(TextView folder) {
  CTextArray paths;
  Succeeds([&] {
    for (const auto& entry : fs::directory_iterator(NativePath(folder))) {
      std::error_code error;
      if (!entry.is_regular_file(error)) continue;
      paths.push_back(FormatDirectory(folder) + FromPathBytes(entry.path().filename().native()));
    }
  });
  std::ranges::sort(paths);
  return paths;
}

bool CFileMonopolize::reset(TextView path) {
  file_.reset();
  win32::FileHandle file = win32::CreateFileW(path, win32::FileAccess::Read);
  if (!file || !Succeeds([&file] { file->Lock(); })) return false;
  file_ = std::move(file);
  return true;
}

CString CLibToolkit::GetAppModulePath() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return CFileToolkit::FormatDirectory(FromPathBytes(program.parent_path().native()));
}

CString CLibToolkit::CreateGuid() {
  constexpr TextView kHexDigits = L"0123456789ABCDEF";
  thread_local std::random_device random;
  return MapCharacters(L"{xxxxxxxx-xxxx-4xxx-8xxx-xxxxxxxxxxxx}", [kHexDigits](wchar_t c) {
    return c == L'x' ? kHexDigits[random() % kHexDigits.size()] : c;
  });
}

}  // namespace karbel::commkit
