#include "app/work_folder.h"

#include <string>

#include "app/options.h"
#include "host/files.h"
#include "platform/encoding.h"

namespace standin {

WorkFolder::WorkFolder(const std::optional<CString>& kept)
    : temporary_(!kept),
      path_(CFileToolkit::FormatDirectory(
          kept ? *kept : win32::GetTempPathW() + L"trpt-host-" + CLibToolkit::CreateGuid())) {
  if (!CFileToolkit::CreateDirectoryW(path_)) {
    throw UsageError(
        ToUtf8(Concat(L"cannot make ", path_, L": ", CLibToolkit::GetWin32LastError())));
  }
}

WorkFolder::~WorkFolder() {
  if (temporary_) CFileToolkit::DeleteToRecycle(path_);
}

CString WorkFolder::Unused(TextView name) const {
  CString path = Concat(path_, name);
  for (int n = 2; CFileToolkit::DirectoryExist(path) || CFileToolkit::FileExist(path); ++n) {
    path = Concat(path_, name, L"-", std::to_wstring(n));
  }
  return path;
}

}  // namespace standin
