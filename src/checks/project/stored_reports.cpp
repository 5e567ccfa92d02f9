#include "checks/project/stored_reports.h"

#include <algorithm>
#include <utility>

#include "frame/settings.h"
#include "host/archives.h"
#include "host/files.h"
#include "host/foundation.h"
#include "host/names.h"

namespace zentrix {
namespace {

using karbel::access::IFilePackageEx;

constexpr TextView kBillFileMarks[] = {L"vzk8", L"fjx8", L"vzk9", L"fjx9", L"hwp2", L"cyk2"};

void Require(bool succeeded) {
  if (!succeeded) throw karbel::Exception(CLibToolkit::GetWin32LastError());
}

std::optional<CString> FindBillFile(const IProject& project) {
  const CTextArray names = project.GetSourceFiles();
  const auto last = std::find_if(names.rbegin(), names.rend(),
                                 [](TextView name) { return ContainsAny(name, kBillFileMarks); });
  return last == names.rend() ? std::nullopt : std::optional(*last);
}

// Empty for a file that is no package.
karbel::share_ptr<IFilePackageEx> OpenPackage(TextView path) {
  auto package = Package::PACKAGEAPI_NewTarFilePackage();
  win32::FileHandle file = win32::CreateFileW(path, win32::FileAccess::Read);
  if (!file || !package->Open(std::move(file))) return {};
  return package;
}

void ReplacePackageEntry(IFilePackageEx& package, const ScratchFolder& folder, TextView name) {
  win32::FileHandle file =
      win32::CreateFileW(Concat(folder.GetPath(), name), win32::FileAccess::Read);
  Require(file != nullptr);
  karbel::access::CFileDataReadStream content(std::move(file));
  Require(package.AddEntry(name, content));
}

// Copies pair up by their entries' names, and failing that the preferred ones do.
void ReplaceReport(StoredArchive& archive, const TenderReport& report) {
  TextMap<CString> paths;
  for (const auto& [entryName, path] : report.copies) paths[entryName] = path;
  const std::vector<StoredArchive::Entry> entries = archive.CopiesOf(report.fileName);
  for (const StoredArchive::Entry& entry : entries) {
    if (const auto same = paths.find(entry.name); same != paths.end()) {
      archive.Replace(entry, same->second);
    } else if (&entry == &entries.back()) {
      archive.Replace(entry, report.copies.back().path);
    }
  }
}

}  // namespace

ScratchFolder::ScratchFolder()
    : path_(CFileToolkit::FormatDirectory(win32::GetTempPathW() + CLibToolkit::CreateGuid())) {
  Require(CFileToolkit::CreateDirectoryW(path_));
}

ScratchFolder::~ScratchFolder() { CFileToolkit::DeleteToRecycle(path_); }

StoredArchive::StoredArchive(IProject& project, const ScratchFolder& folder, TextView name)
    : project_(project),
      imports_(CurrentEdition(), FullCostDivisionOf(StyleOf(project))),
      folder_(folder.GetPath()),
      name_(name),
      reader_(std::make_unique<ReportArchive>(folder_, name)) {}

std::vector<StoredArchive::Entry> StoredArchive::CopiesOf(TextView fileName) const {
  std::vector<Entry> copies;
  for (const Entry& entry : reader_->GetEntries()) {
    if (EqualsIgnoringCase(entry.fileName, fileName)) copies.push_back(entry);
  }
  if (!std::ranges::all_of(copies, IsBlankForm)) std::erase_if(copies, IsBlankForm);
  std::ranges::sort(copies, {},
                    [this](const Entry& copy) { return std::pair(IsImported(copy), copy.index); });
  return copies;
}

CString StoredArchive::UnzipBeside(const Entry& entry, const Entry& neighbour) {
  const CString target = Concat(CStringToolkit::IntToStr(neighbour.index), L"/", entry.fileName);
  reader_->Unzip(entry, target);
  return folder_.PathOf(target);
}

void StoredArchive::Store() {
  reader_.reset();
  karbel::access::CLiteZipWrapper writer(folder_.PathOf(name_), /*startEmpty=*/false);
  Require(writer.Create());
  for (const auto& [index, file] : replacements_) Require(writer.ZipFileAt(index, file));
  Require(writer.Close());
  project_.StoreAttachment(folder_.GetPath(), name_);
}

void UpdateBillFile(IProject& project, std::span<const TenderReport> reports) {
  const std::optional<CString> name = FindBillFile(project);
  if (!name) return;
  const ScratchFolder folder;
  if (!project.ExtractAttachment(folder.GetPath(), *name)) return;
  const auto package = OpenPackage(folder.GetPath() + *name);
  if (!package || !package->FindEntry(file_name::kReportArchive)) return;
  Require(package->ExtractEntry(folder.GetPath(), file_name::kReportArchive));
  StoredArchive archive(project, folder, file_name::kReportArchive);
  if (!archive.HasEntries()) return;

  for (const TenderReport& report : reports) ReplaceReport(archive, report);
  archive.Store();
  ReplacePackageEntry(*package, folder, file_name::kReportArchive);
  package->Close();
  project.StoreAttachment(folder.GetPath(), *name);
}

}  // namespace zentrix
