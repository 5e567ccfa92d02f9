#include "report/package/package_file.h"

#include <algorithm>
#include <utility>

#include "host/files.h"
#include "report/package/package_family.h"

namespace zentrix {

using karbel::access::CXmdxDocumentReader;

bool PackageFile::ExtractPackageEntries(TextView packageFile, WorkFolder& folder) {
  const CString name = CFileToolkit::GetFileLogicName(packageFile);
  folder.NoteSource(name);
  const CString copy = folder.PathOf(name);
  return win32::CopyFileW(packageFile, copy) && Open(copy) &&
         std::ranges::all_of(FamilyOf(name).entries,
                             [&](TextView entry) { return ExtractEntry(entry, folder); });
}

bool PackageFile::ExtractAllEntries(TextView packageFile, TextView folder) {
  return Open(packageFile) && package_->ExtractEntry(folder, L"");
}

std::optional<CXmdxDocumentReader> PackageFile::ReadDocument(TextView entryName) const {
  const auto* entry = package_->FindEntry(entryName);
  if (!entry) return std::nullopt;
  try {
    return CXmdxDocumentReader(*package_->OpenEntryStream(*entry));
  } catch (const karbel::Exception&) {
    return std::nullopt;
  }
}

bool PackageFile::Open(TextView packageFile) {
  win32::FileHandle file = win32::CreateFileW(packageFile, win32::FileAccess::Read);
  return file && package_->Open(std::move(file));
}

bool PackageFile::ExtractEntry(TextView name, WorkFolder& folder) {
  if (Holds(name)) {
    folder.NoteSource(name);
    return package_->ExtractEntry(folder.GetPath(), name);
  }
  // The host would take an earlier package's file of that name for this package's.
  const CString leftover = folder.PathOf(name);
  return !CFileToolkit::FileExist(leftover) || win32::DeleteFileW(leftover);
}

}  // namespace zentrix
