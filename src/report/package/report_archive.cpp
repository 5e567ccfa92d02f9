#include "report/package/report_archive.h"

#include "host/files.h"
#include "host/foundation.h"

namespace zentrix {

ReportArchive::ReportArchive(WorkFolder& folder, TextView archiveName)
    : folder_(folder), zip_(folder.PathOf(archiveName), folder.GetPath()) {
  for (int index = 0; index < zip_.GetFileCount(); ++index) {
    const CString name = zip_.GetEntryName(index);
    entries_.push_back({.index = index,
                        .name = name,
                        .fileName = CFileToolkit::GetFileLogicName(name),
                        .path = CFileToolkit::FormatFilename(zip_.GetZipName(index))});
  }
}

void ReportArchive::Unzip(const Entry& entry, TextView targetName) {
  if (folder_.IsSource(targetName)) return;
  if (!zip_.UnzipFileAt(entry.index, folder_.PathOf(targetName))) {
    throw karbel::Exception(CLibToolkit::GetWin32LastError());
  }
  folder_.NoteUnzipped(targetName);
}

CString RenameCompositionReport(TextView fileName) {
  return ReplaceAll(fileName, L"工程量清单综合单价人、材、机组成表.",
                    L"工程量清单综合单价人、材、机组成表2015.");
}

}  // namespace zentrix
