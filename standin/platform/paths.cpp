#include "platform/paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "host/files.h"
#include "platform/encoding.h"

namespace fs = std::filesystem;

namespace standin {
namespace {

bool Exists(const fs::path& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

std::string FoldCase(std::string name) {
  for (char& c : name) c = static_cast<char>(ToLower(static_cast<wchar_t>(c)));
  return name;
}

}  // namespace

fs::path NativePath(TextView path) { return PathResolver().Resolve(path); }

fs::path PathResolver::Resolve(TextView path) {
  // The system would cut the path at a null character; the empty path names no file.
  if (path.find(L'\0') != TextView::npos) return {};
  fs::path given = ToPathBytes(CFileToolkit::FormatFilename(path));
  if (Exists(given)) return given;
  fs::path normal = given.lexically_normal();
  if (normal.native().size() >= PATH_MAX) return normal;

  fs::path resolved;
  for (const fs::path& name : normal) {
    resolved /= Exists(resolved / name) ? name.native() : SpellingIn(resolved, name);
  }
  return resolved;
}

std::string PathResolver::SpellingIn(const fs::path& folder, const std::string& name) {
  if (!Exists(folder / ".")) return name;
  const auto [entry, isNew] = listings_.try_emplace(folder);
  Listing& listing = entry->second;
  if (isNew) {
    std::error_code error;
    for (fs::directory_iterator file(folder / ".", error), end; file != end;
         file.increment(error)) {
      listing.emplace(FoldCase(file->path().filename()), file->path().filename());
    }
  }
  // A name that is not there is about to be made, and later spellings of it must find it.
  return listing.try_emplace(FoldCase(name), name).first->second;
}

}  // namespace standin

namespace karbel::commkit {
namespace {

constexpr TextView kSeparators = L"/\\";

constexpr bool IsSeparator(wchar_t c) { return kSeparators.find(c) != TextView::npos; }

constexpr TextView NameOf(TextView path) { return path.substr(path.find_last_of(kSeparators) + 1); }

}  // namespace

CString CFileToolkit::FormatDirectory(TextView folder) {
  if (folder.empty()) return L"./";
  return IsSeparator(folder.back()) ? CString(folder) : Concat(folder, L"/");
}

CString CFileToolkit::FormatFilename(TextView path) {
  CString result;
  for (const wchar_t c : path) {
    if (!IsSeparator(c)) {
      result.push_back(c);
    } else if (!result.ends_with(L'/')) {
      result.push_back(L'/');
    }
  }
  return result;
}

CString CFileToolkit::GetFileDirectory(TextView path) {
  path.remove_suffix(NameOf(path).size());
  while (path.size() > 1 && IsSeparator(path.back())) path.remove_suffix(1);
  return CString(path);
}

CString CFileToolkit::GetFileLogicName(TextView path) { return CString(NameOf(path)); }

CString CFileToolkit::GetFileBaseName(TextView path) {
  const TextView name = NameOf(path);
  return CString(name.substr(0, name.rfind(L'.')));
}

CString CFileToolkit::GetFileExtendName(TextView path) {
  const TextView name = NameOf(path);
  return CString(name.substr(std::min(name.rfind(L'.'), name.size())));
}

}  // namespace karbel::commkit
