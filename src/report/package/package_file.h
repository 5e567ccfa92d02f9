#pragma once

#include <optional>

#include "host/archives.h"
#include "host/xml.h"
#include "report/package/work_folder.h"

namespace zentrix {

// A tar package, open until this object ends.
class PackageFile {
 public:
  PackageFile() = default;
  PackageFile(const PackageFile&) = delete;
  PackageFile& operator=(const PackageFile&) = delete;
  ~PackageFile() { package_->Close(); }

  // Copies the file into the folder, opens the copy and extracts what the file's family carries.
  // An absent entry is no failure.
  [[nodiscard]] bool ExtractPackageEntries(TextView packageFile, WorkFolder& folder);
  // Opens the file where it is and extracts every entry.
  [[nodiscard]] bool ExtractAllEntries(TextView packageFile, TextView folder);

  bool Holds(TextView entryName) const { return package_->FindEntry(entryName) != nullptr; }
  // Nothing when the entry is absent or malformed.
  std::optional<karbel::access::CXmdxDocumentReader> ReadDocument(TextView entryName) const;

 private:
  bool Open(TextView packageFile);
  bool ExtractEntry(TextView name, WorkFolder& folder);

  karbel::share_ptr<karbel::access::IFilePackageEx> package_ =
      Package::PACKAGEAPI_NewTarFilePackage();
};

}  // namespace zentrix
