#include "model/project.h"

#include <fstream>
#include <span>

#include "host/files.h"
#include "host/foundation.h"
#include "host/streams.h"
#include "platform/encoding.h"

namespace standin {
namespace {

CString PathIn(TextView folder, TextView fileName) {
  return CFileToolkit::FormatFilename(Concat(CFileToolkit::FormatDirectory(folder), fileName));
}

}  // namespace

bool Project::HasProgramType() const {
  return !info_.GetValue(eProgramEnumToText(eProgramEnum::ProgramType)).empty();
}

Table& Project::AddTable(TextView unitKey, TextView tableName, TableTraits traits) {
  TextMap<Table>& tables = tables_[CString(unitKey)];
  tables.erase(CString(tableName));
  return tables.try_emplace(CString(tableName), unitKey, tableName, traits).first->second;
}

void Project::RemoveTables(TextView unitKey) { tables_.erase(CString(unitKey)); }

Table* Project::GetQuantityMgr(TextView unitKey, TextView tableName) {
  const auto unit = tables_.find(unitKey);
  if (unit == tables_.end() || tableName.empty()) return nullptr;
  const auto table = unit->second.find(tableName);
  return table == unit->second.end() ? nullptr : &table->second;
}

bool Project::ProvideAttachmentFolder(TextView folder) {
  return ExtractAttachment(folder, file_name::kReportArchive);
}

bool Project::ExtractAttachment(TextView folder, TextView fileName) {
  const auto found = attachments.find(fileName);
  if (found == attachments.end()) return false;
  const CString path = PathIn(folder, fileName);
  std::ofstream file(ToPathBytes(path), std::ios::binary);
  file << found->second;
  file.close();
  if (file) return true;
  win32::DeleteFileW(path);
  throw karbel::Exception(L"cannot write " + path);
}

void Project::StoreAttachment(TextView folder, TextView fileName) {
  Attach(fileName, PathIn(folder, fileName));
}

void Project::Attach(TextView name, TextView path) {
  win32::FileHandle file = win32::CreateFileW(path, win32::FileAccess::Read);
  if (!file) throw karbel::Exception(Concat(path, L": ", CLibToolkit::GetWin32LastError()));
  karbel::access::CFileDataReadStream stream(std::move(file));
  std::string bytes(stream.GetRemaining(), '\0');
  stream.Read(std::as_writable_bytes(std::span(bytes)));
  attachments[CString(name)] = std::move(bytes);
}

}  // namespace standin
