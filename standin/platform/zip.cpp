#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <string>
#include <vector>

#include "host/archives.h"
#include "platform/encoding.h"
#include "platform/posix_file.h"

namespace karbel::access {
namespace {

using standin::NativePath;
using standin::SetLastError;

struct Closer {
  void operator()(zip_t* archive) const { zip_discard(archive); }
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, Closer>;
using EntryReader = std::unique_ptr<zip_file_t, Closer>;

// Reports are stored once and read once, so speed matters more than size.
constexpr zip_uint32_t kFastestLevel = 1;
// No deflate stream grows more than this; an entry that claims to is there to fill the disk.
constexpr zip_uint64_t kLargestExpansion = 1040;

struct ListedFile {
  zip_uint64_t index;
  CString name;
};

Archive Open(TextView path, int flags) {
  if ((flags & ZIP_CREATE) == 0 && !CFileToolkit::FileExist(path)) return nullptr;
  return Archive(zip_open(NativePath(path).c_str(), flags, nullptr));
}

bool IsRegularFile(zip_t* archive, zip_uint64_t index) {
  constexpr int kModeShift = 16;
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
  const zip_uint32_t type = (attributes >> kModeShift) & S_IFMT;
  return system != ZIP_OPSYS_UNIX || type == 0 || type == S_IFREG;
}

std::vector<ListedFile> ListFiles(zip_t* archive) {
  std::vector<ListedFile> files;
  const zip_uint64_t count = archive ? zip_get_num_entries(archive, 0) : 0;
  for (zip_uint64_t i = 0; i < count; ++i) {
    const char* bytes = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
    // Decoded first: the second byte of a GBK character may look like a backslash.
    CString name = CFileToolkit::FormatFilename(standin::FromUtf8OrGbk(bytes ? bytes : ""));
    if (name.empty() || name.ends_with(L'/') || !IsRegularFile(archive, i)) continue;
    files.push_back({i, std::move(name)});
  }
  return files;
}

// Reading to the end is what makes libzip check the entry's checksum.
bool Inflate(zip_file_t* entry, zip_uint64_t size, win32::File& file) {
  std::vector<std::byte> buffer(standin::kChunkSize);
  for (;;) {
    const zip_int64_t count = zip_fread(entry, buffer.data(), buffer.size());
    if (count == 0 && size == 0) return true;
    if (count <= 0 || static_cast<zip_uint64_t>(count) > size) return SetLastError(EILSEQ);
    if (!file.Write(std::span(buffer).first(count))) return false;
    size -= count;
  }
}

}  // namespace

struct CLiteUnzipWrapper::State {
  Archive archive;
  CString destination;
  std::vector<ListedFile> files = ListFiles(archive.get());
};

CLiteUnzipWrapper::CLiteUnzipWrapper(TextView archive, TextView destination)
    : state_(new State{Open(archive, ZIP_RDONLY), CFileToolkit::FormatDirectory(destination)}) {}

CLiteUnzipWrapper::~CLiteUnzipWrapper() = default;

bool CLiteUnzipWrapper::IsOpen() const { return state_->archive != nullptr; }

int CLiteUnzipWrapper::GetFileCount() const { return static_cast<int>(state_->files.size()); }

CString CLiteUnzipWrapper::GetEntryName(int index) const { return state_->files.at(index).name; }

CString CLiteUnzipWrapper::GetZipName(int index) const {
  return state_->destination + GetEntryName(index);
}

bool CLiteUnzipWrapper::UnzipFileAt(int index, TextView target) {
  zip_t* archive = state_->archive.get();
  const zip_uint64_t entry = state_->files.at(index).index;
  zip_stat_t status;
  if (zip_stat_index(archive, entry, 0, &status) != 0 ||
      status.size / kLargestExpansion > status.comp_size) {
    return SetLastError(EFBIG);
  }
  const EntryReader reader(zip_fopen_index(archive, entry, 0));
  if (!reader) return SetLastError(EILSEQ);
  const win32::FileHandle file = standin::CreateFileInside(state_->destination, target);
  return file && Inflate(reader.get(), status.size, *file) && file->Commit();
}

struct CLiteZipWrapper::State {
  CString path;
  bool startEmpty;
  Archive archive;
  std::vector<ListedFile> files;

  // `store` takes the source over, and gives the entry's index or -1.
  bool Put(TextView file, auto store) const {
    if (!archive || !CFileToolkit::FileExist(file)) return SetLastError(ENOENT);
    zip_source_t* source = zip_source_file(archive.get(), NativePath(file).c_str(), 0, -1);
    const zip_int64_t index = source ? store(source) : -1;
    if (index >= 0)
      return zip_set_file_compression(archive.get(), index, ZIP_CM_DEFLATE, kFastestLevel) == 0;
    zip_source_free(source);
    return SetLastError(EIO);
  }
};

CLiteZipWrapper::CLiteZipWrapper(TextView archive, bool startEmpty)
    : state_(new State{CString(archive), startEmpty}) {}

CLiteZipWrapper::~CLiteZipWrapper() = default;

bool CLiteZipWrapper::Create() {
  state_->archive = Open(state_->path, state_->startEmpty ? ZIP_CREATE | ZIP_TRUNCATE : 0);
  state_->files = ListFiles(state_->archive.get());
  return state_->archive || SetLastError(EIO);
}

bool CLiteZipWrapper::ZipFile(TextView file, TextView entryName) {
  return state_->Put(file, [&](zip_source_t* source) {
    return zip_file_add(state_->archive.get(), standin::ToUtf8(entryName).c_str(), source,
                        ZIP_FL_ENC_UTF_8);
  });
}

bool CLiteZipWrapper::ZipFileAt(int index, TextView file) {
  const auto entry = static_cast<zip_int64_t>(state_->files.at(index).index);
  return state_->Put(file, [&](zip_source_t* source) {
    return zip_file_replace(state_->archive.get(), entry, source, 0) == 0 ? entry : -1;
  });
}

bool CLiteZipWrapper::Close() {
  zip_t* archive = state_->archive.release();
  if (!archive) return SetLastError(EBADF);
  if (zip_close(archive) == 0) return true;
  const int error = zip_error_code_system(zip_get_error(archive));
  zip_discard(archive);
  return SetLastError(error != 0 ? error : EIO);
}

}  // namespace karbel::access
