// Zip archives and tar packages. Only regular files are listed and come out, streamed, and only
// inside the destination folder. Entry names are UTF-8 where they are valid UTF-8, otherwise GBK.
#pragma once

#include <memory>

#include "host/files.h"
#include "host/foundation.h"
#include "host/streams.h"

namespace karbel::access {

class CLiteUnzipWrapper {
 public:
  CLiteUnzipWrapper(TextView archive, TextView destination);
  ~CLiteUnzipWrapper();

  // False when the file is missing or is no zip archive; it then has no entries.
  bool IsOpen() const;
  int GetFileCount() const;
  // The name inside the archive, as CFileToolkit::FormatFilename spells it.
  CString GetEntryName(int index) const;
  // FormatDirectory(destination) followed by the entry's name.
  CString GetZipName(int index) const;
  // Writes the entry whole or not at all, creating folders as needed. False when it is damaged or
  // cannot be written, when `target` lies outside the destination, and when the archive would give
  // more, in all, than 32 MiB and 200 times its own size.
  [[nodiscard]] bool UnzipFileAt(int index, TextView target);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Writes a new archive, or changes some entries of an existing one and leaves the others as they
// are. The file on disk changes only in Close, and then as a whole.
class CLiteZipWrapper {
 public:
  CLiteZipWrapper(TextView archive, bool startEmpty);
  ~CLiteZipWrapper();

  [[nodiscard]] bool Create();
  // Adds an entry. `file` must stay until Close.
  [[nodiscard]] bool ZipFile(TextView file, TextView entryName);
  // Gives new content to the entry that CLiteUnzipWrapper lists at `index`, under its old name.
  [[nodiscard]] bool ZipFileAt(int index, TextView file);
  [[nodiscard]] bool Close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A tar package. Entries are found by their whole name, whatever its letter case, and of several
// with one name the last counts.
class IFilePackageEx : public CRefCounted {
 public:
  // Belongs to the package; valid until that is changed or closed.
  struct Entry;

  // Keeps the handle. False when the file is no package or is cut short.
  [[nodiscard]] virtual bool Open(win32::FileHandle file) = 0;
  virtual void Close() = 0;

  // Null when there is none.
  virtual const Entry* FindEntry(TextView name) const = 0;
  // Throws karbel::Exception when the entry cannot be read whole.
  virtual std::unique_ptr<CDataReadStream> OpenEntryStream(const Entry& entry) = 0;
  // Writes the entry into the folder under its name, whole or not at all; the empty name stands for
  // every entry. False when it is absent, cannot be written there or would replace the package.
  [[nodiscard]] virtual bool ExtractEntry(TextView folder, TextView name) = 0;

  // These two write through to the package's file at once, and leave it as it was when they fail.
  // An added entry takes the place, and the spelling, of one with the same name.
  [[nodiscard]] virtual bool RemoveEntry(TextView name) = 0;
  [[nodiscard]] virtual bool AddEntry(TextView name, CDataReadStream& content) = 0;
};

}  // namespace karbel::access

namespace Package {

karbel::share_ptr<karbel::access::IFilePackageEx> PACKAGEAPI_NewTarFilePackage();

}  // namespace Package
