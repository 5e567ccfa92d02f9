#include "report/package/package_reader.h"

#include "frame/settings.h"
#include "host/files.h"
#include "host/names.h"
#include "report/package/package_file.h"
#include "report/package/report_archive.h"

namespace zentrix {
namespace {

constexpr wchar_t kUnpackingFailed[] = L"解压工程出现错误！";

Refusal RunRoute(const PackageImport& request) {
  const Refusal refusal = request.family.route == ImportRoute::ProjectFile
                              ? ImportProjectPackage(request)
                              : ImportTenderBillFile(request);
  VariableList& variables = request.reader.variables;
  if (request.family.hasVariableFile) ReadReportVariables(request.folder, variables);
  WriteVariableList(request.folder, variables);
  return refusal;
}

// False when the archive holds no report.
bool UnzipStoredReports(WorkFolder folder) {
  ReportArchive archive(folder, file_name::kReportArchive);
  bool found = false;
  for (const ReportArchive::Entry& entry : archive.GetEntries()) {
    if (!IsOneOf(ExtensionOf(entry.fileName), {kDescriptionExtension, kDataExtension})) continue;
    archive.Unzip(entry, FullWidthBrackets(entry.fileName));
    found = true;
  }
  return found;
}

}  // namespace

bool CTrptZipAnalysis::ImportProjectFile(const CString& projectFile, const CString& workFolder,
                                         IProject* project, CString* message, bool asPriceLimit) {
  InfoJournal journal;
  const Refusal refusal =
      project ? Import(projectFile, workFolder, *project, journal, asPriceLimit) : kUnpackingFailed;
  if (!refusal) return true;
  // A refused file leaves the project as it found it.
  journal.Undo();
  // Some refusals come without a text of their own.
  if (message && !refusal->empty()) *message = *refusal;
  return false;
}

bool CTrptZipAnalysis::UnzipReportAttachments(const CString&, IProject* project,
                                              const CString& folder) try {
  CFileToolkit::CreateDirectoryW(folder);
  return project && project->ProvideAttachmentFolder(folder) &&
         UnzipStoredReports(WorkFolder(folder));
} catch (...) {
  return false;
}

bool CTrptZipAnalysis::UnpackPackage(const CString& packageFile, const CString& folder) try {
  return PackageFile().ExtractAllEntries(packageFile, folder);
} catch (...) {
  return false;
}

Refusal CTrptZipAnalysis::Import(const CString& projectFile, const CString& workFolder,
                                 IProject& project, InfoJournal& journal, bool asPriceLimit) try {
  LoadFilterRecords(projectFile, project);
  const bool hasFolder = CFileToolkit::CreateDirectoryW(workFolder);
  if (!CFileToolkit::FileExist(projectFile)) return L"该工程文件不存在！";
  CFileMonopolize guard;
  if (!guard.reset(projectFile)) {
    return L"文件为只读或已被占用，无法打开此工程，请先关闭使用该文件的程序！";
  }
  if (!hasFolder) return kUnpackingFailed;
  WorkFolder folder(workFolder);
  return RunRoute(
      {projectFile, FamilyOf(projectFile), folder, project, state_, journal, asPriceLimit});
} catch (...) {
  return kUnpackingFailed;
}

void CTrptZipAnalysis::LoadFilterRecords(TextView projectFile, IProject& project) {
  if (!filterRecords_.empty() || !Contains(ExtensionOf(projectFile), L".wyrn") ||
      PhaseOf(project) != ePrjPhaseType::Bid) {
    return;
  }
  const CString phaseFolder = Tessalib::GetPathMgr().GetPath(folder::kPhase);
  filterRecords_ =
      ReadFilterConfig(CFileToolkit::FormatDirectory(phaseFolder) + L"技改工程\\数据过滤配置.xmdx");
}

}  // namespace zentrix
