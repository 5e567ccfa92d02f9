#include "host/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/encoding.h"
#include "platform/posix_file.h"

namespace fs = std::filesystem;
using standin::FromUtf8;
using standin::NativePath;
using standin::SetLastError;

namespace {

constexpr TextView kSeparators = L"/\\";

bool Succeeded(const std::error_code& error) { return !error || SetLastError(error.value()); }

// Programs lock files in two ways that do not see each other.
bool TakeLock(int descriptor) {
  struct flock wanted{};
  wanted.l_type = F_WRLCK;
  const bool hasRecordLock = fcntl(descriptor, F_GETLK, &wanted) == 0 && wanted.l_type != F_UNLCK;
  return !hasRecordLock && flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

namespace win32 {

bool CopyFileW(TextView source, TextView target) {
  const FileHandle from = CreateFileW(source, FileAccess::Read);
  if (!from) return false;
  std::error_code ignored;
  if (fs::equivalent(from->Path(), NativePath(target), ignored)) return true;
  const FileHandle to = CreateFileW(target, FileAccess::Replace);
  return to && to->WriteFrom(*from, 0, from->Size()) && to->Commit();
}

bool DeleteFileW(TextView path) {
  return unlink(NativePath(path).c_str()) == 0 || SetLastError(errno);
}

CString GetTempPathW() {
  const char* chosen = std::getenv("TMPDIR");
  return CFileToolkit::FormatDirectory(FromUtf8(chosen && *chosen ? chosen : "/tmp"));
}

CString GetPrivateProfileStringW(TextView section, TextView key, TextView fallback, TextView path) {
  std::ifstream file(NativePath(path));
  bool inSection = false;
  for (std::string bytes; std::getline(file, bytes);) {
    const CString text = RemoveAll(standin::FromUtf8OrGbk(bytes), L"\uFEFF");
    const TextView line = Trim(text);
    const auto equals = line.find(L'=');
    if (line.starts_with(L'[')) {
      inSection = EqualsIgnoringCase(line, Concat(L"[", section, L"]"));
    } else if (inSection && equals != TextView::npos &&
               EqualsIgnoringCase(Trim(line.substr(0, equals)), key)) {
      return CString(Trim(line.substr(equals + 1)));
    }
  }
  return CString(fallback);
}

}  // namespace win32

namespace karbel::commkit {

bool CFileToolkit::FileExist(TextView path) {
  std::error_code ignored;
  return fs::is_regular_file(NativePath(path), ignored);
}

bool CFileToolkit::DirectoryExist(TextView path) {
  std::error_code ignored;
  return fs::is_directory(NativePath(path), ignored);
}

bool CFileToolkit::CreateDirectoryW(TextView folder) {
  std::error_code error;
  fs::create_directories(NativePath(folder), error);
  return Succeeded(error);
}

bool CFileToolkit::DeleteToRecycle(TextView folder) {
  std::error_code error;
  fs::remove_all(NativePath(folder), error);
  return Succeeded(error);
}

CTextArray CFileToolkit::ReadDirectory(TextView folder) {
  CTextArray files;
  std::error_code error;
  for (fs::directory_iterator entry(NativePath(folder), error), end; entry != end;
       entry.increment(error)) {
    if (entry->is_regular_file(error)) {
      files.push_back(FormatDirectory(folder) + FromUtf8(entry->path().filename().native()));
    }
  }
  std::ranges::sort(files);
  return files;
}

CString CFileToolkit::FormatDirectory(TextView folder) {
  const CString path = FormatFilename(folder);
  return path.empty() || path.ends_with(L'/') ? path : path + L'/';
}

CString CFileToolkit::FormatFilename(TextView path) {
  CString result;
  for (const wchar_t c : path) {
    if (kSeparators.find(c) == TextView::npos) {
      result += c;
    } else if (!result.ends_with(L'/')) {
      result += L'/';
    }
  }
  return result;
}

CString CFileToolkit::GetFileDirectory(TextView path) {
  const auto last = path.find_last_of(kSeparators);
  if (last == TextView::npos) return {};
  return CString(path.substr(0, std::max<std::size_t>(last, 1)));
}

CString CFileToolkit::GetFileLogicName(TextView path) {
  return CString(path.substr(path.find_last_of(kSeparators) + 1));
}

CString CFileToolkit::GetFileBaseName(TextView path) {
  const CString name = GetFileLogicName(path);
  return name.substr(0, name.rfind(L'.'));
}

CString CFileToolkit::GetFileExtendName(TextView path) {
  return GetFileLogicName(path).substr(GetFileBaseName(path).size());
}

bool CFileMonopolize::reset(TextView path) {
  file_.reset();
  win32::FileHandle file = win32::CreateFileW(path, win32::FileAccess::Read);
  if (!file) return false;
  struct stat status{};
  if (fstat(file->Descriptor(), &status) != 0) return SetLastError(errno);
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return SetLastError(EACCES);
  if (!TakeLock(file->Descriptor())) return SetLastError(EBUSY);
  file_ = std::move(file);
  return true;
}

CString CLibToolkit::GetAppModulePath() {
  return CFileToolkit::FormatDirectory(
      FromUtf8(fs::read_symlink("/proc/self/exe").parent_path().native()));
}

CString CLibToolkit::CreateGuid() {
  constexpr TextView kDigits = L"0123456789ABCDEF";
  thread_local std::mt19937_64 random = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return MapCharacters(L"{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", [&](wchar_t c) {
    return c == L'x' ? kDigits[random() % kDigits.size()] : c;
  });
}

CString CLibToolkit::GetWin32LastError() {
  return FromUtf8(std::generic_category().message(standin::LastError()));
}

}  // namespace karbel::commkit
