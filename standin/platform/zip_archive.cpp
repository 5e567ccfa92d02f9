#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "host/archives.h"
#include "platform/destination.h"
#include "platform/encoding.h"
#include "platform/errors.h"
#include "platform/open_file.h"

namespace karbel::access {
namespace {

using standin::NativePath;
using standin::Succeeds;
using win32::File;
using win32::FileAccess;

struct Release {
  void operator()(zip_t* archive) const { zip_discard(archive); }
  void operator()(zip_source_t* source) const { zip_source_free(source); }
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

using Archive = std::unique_ptr<zip_t, Release>;
using Source = std::unique_ptr<zip_source_t, Release>;
using EntryStream = std::unique_ptr<zip_file_t, Release>;

constexpr zip_uint32_t kFastestLevel = 1;

void Require(bool succeeded) {
  if (!succeeded) throw Exception(L"压缩文件已损坏或无法处理。");
}

// An archive's regular files, in its order.
class Listing {
 public:
  struct Entry {
    zip_uint64_t index;  // Among all that the archive holds.
    CString name;
  };

  Listing() = default;
  explicit Listing(zip_t* archive) {
    const zip_uint64_t count = zip_get_num_entries(archive, 0);
    for (zip_uint64_t index = 0; index < count; ++index) {
      const char* bytes = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
      // Decoding comes first: the second byte of a GBK character may be that of a backslash.
      CString name = CFileToolkit::FormatFilename(standin::FromUtf8OrGbk(bytes ? bytes : ""));
      if (name.empty() || name.ends_with(L'/') || IsSpecial(archive, index)) continue;
      entries_.push_back({index, std::move(name)});
    }
  }

  int Count() const { return static_cast<int>(entries_.size()); }

  const Entry& At(int index) const {
    if (index < 0 || index >= Count()) standin::Fail(std::errc::no_such_file_or_directory);
    return entries_[index];
  }

 private:
  // Only archives made on Unix hold links and devices, and some of their writers give no type.
  static bool IsSpecial(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
    const mode_t type = attributes >> 16 & S_IFMT;
    return system == ZIP_OPSYS_UNIX && type != 0 && type != S_IFREG;
  }

  std::vector<Entry> entries_;
};

// Copies exactly `size` bytes. It reads on to the end, since only there does libzip compare the
// checksum.
template <class Stream>
void WriteAll(Stream* stream, zip_int64_t (*read)(Stream*, void*, zip_uint64_t), zip_uint64_t size,
              File& file) {
  std::vector<std::byte> chunk(File::kChunkSize);
  while (const zip_int64_t count = read(stream, chunk.data(), chunk.size())) {
    Require(count > 0 && std::cmp_less_equal(count, size));
    file.Write(std::span(chunk).first(count));
    size -= count;
  }
  Require(size == 0);
}

// How much may still come out of an archive. It goes by the size of the file, since entries may lie
// about their packed sizes and may share their data.
class Allowance {
 public:
  Allowance() = default;
  explicit Allowance(const File& archive) : left_(kAlways + kLargestExpansion * archive.Size()) {}

  // Gives the entry's size.
  zip_uint64_t Take(zip_t* archive, zip_uint64_t index) {
    zip_stat_t status;
    Require(zip_stat_index(archive, index, 0, &status) == 0 && status.size <= left_);
    left_ -= status.size;
    return status.size;
  }

 private:
  static constexpr zip_uint64_t kAlways = 32 << 20;
  static constexpr zip_uint64_t kLargestExpansion = 200;

  zip_uint64_t left_ = 0;
};

// libzip deletes an archive that has no entries; the format has a form for one.
void WriteEmptyArchive(File& file) {
  constexpr char kEndRecord[22] = "PK\5\6";
  file.Write(std::as_bytes(std::span(kEndRecord)));
}

// An archive that is being changed. It is put together in memory, since libzip on its own would
// write the file past File.
class Draft {
 public:
  explicit Draft(std::vector<std::byte> original)
      : original_(std::move(original)),
        content_(zip_source_buffer_create(original_.data(), original_.size(), 0, nullptr)) {
    Require(content_ != nullptr);
    archive_.reset(
        zip_open_from_source(content_.get(), original_.empty() ? ZIP_TRUNCATE : 0, nullptr));
    Require(archive_ != nullptr);
    zip_source_keep(content_.get());
    listing_ = Listing(archive_.get());
  }

  void Add(TextView file, TextView entryName) {
    const std::string name = standin::ToUtf8(CFileToolkit::FormatFilename(entryName));
    Source source = SourceOf(file);
    const zip_int64_t index = zip_file_add(archive_.get(), name.c_str(), source.get(),
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    Require(index >= 0);
    std::ignore = source.release();  // The archive has it now.
    CompressFast(index);
  }

  void Replace(int listed, TextView file) {
    const zip_uint64_t index = listing_.At(listed).index;
    Source source = SourceOf(file);
    Require(zip_file_replace(archive_.get(), index, source.get(), 0) == 0);
    std::ignore = source.release();  // The archive has it now.
    CompressFast(index);
  }

  void Finish(File& file) {
    if (zip_get_num_entries(archive_.get(), 0) == 0) return WriteEmptyArchive(file);
    Require(zip_close(archive_.get()) == 0);
    std::ignore = archive_.release();  // Closing has freed it.
    zip_stat_t status;
    Require(zip_source_stat(content_.get(), &status) == 0 && zip_source_open(content_.get()) == 0);
    WriteAll(content_.get(), zip_source_read, status.size, file);
  }

 private:
  Source SourceOf(TextView file) {
    const File readable(NativePath(file), FileAccess::Read);
    Source source(zip_source_file(archive_.get(), readable.Path().c_str(), 0, 0));
    Require(source != nullptr);
    return source;
  }

  // libzip ignores the level when the method is the entry's old one, which for a new entry is the
  // default. The default deflates too.
  void CompressFast(zip_uint64_t index) {
    const bool isNew =
        std::cmp_greater_equal(index, zip_get_num_entries(archive_.get(), ZIP_FL_UNCHANGED));
    const zip_int32_t method = isNew ? ZIP_CM_DEFLATE : ZIP_CM_DEFAULT;
    Require(zip_set_file_compression(archive_.get(), index, method, kFastestLevel) == 0);
  }

  std::vector<std::byte> original_;
  Source content_;
  Archive archive_;
  Listing listing_;
};

}  // namespace

struct CLiteUnzipWrapper::State {
  explicit State(TextView folder) : destination(folder) {}

  standin::Destination destination;
  Archive archive;
  Listing listing;
  Allowance allowance;
};

CLiteUnzipWrapper::CLiteUnzipWrapper(TextView archive, TextView destination)
    : state_(std::make_unique<State>(destination)) {
  Succeeds([&] {
    const File readable(NativePath(archive), FileAccess::Read);
    state_->archive.reset(zip_open(readable.Path().c_str(), ZIP_RDONLY, nullptr));
    Require(IsOpen());
    state_->listing = Listing(state_->archive.get());
    state_->allowance = Allowance(readable);
  });
}

CLiteUnzipWrapper::~CLiteUnzipWrapper() = default;

bool CLiteUnzipWrapper::IsOpen() const { return state_->archive != nullptr; }

int CLiteUnzipWrapper::GetFileCount() const { return state_->listing.Count(); }

CString CLiteUnzipWrapper::GetEntryName(int index) const { return state_->listing.At(index).name; }

CString CLiteUnzipWrapper::GetZipName(int index) const {
  return state_->destination.Folder() + GetEntryName(index);
}

bool CLiteUnzipWrapper::UnzipFileAt(int index, TextView target) {
  return Succeeds([&] {
    zip_t* archive = state_->archive.get();
    const zip_uint64_t entry = state_->listing.At(index).index;
    const EntryStream content(zip_fopen_index(archive, entry, 0));
    Require(content != nullptr);
    File file(state_->destination.Prepare(target), FileAccess::Replace);
    WriteAll(content.get(), zip_fread, state_->allowance.Take(archive, entry), file);
    file.Commit();
  });
}

struct CLiteZipWrapper::State {
  CString path;
  bool startEmpty = false;
  std::unique_ptr<Draft> draft;  // From Create to Close.
};

CLiteZipWrapper::CLiteZipWrapper(TextView archive, bool startEmpty)
    : state_(new State{.path = CString(archive), .startEmpty = startEmpty}) {}

CLiteZipWrapper::~CLiteZipWrapper() = default;

bool CLiteZipWrapper::Create() {
  state_->draft.reset();
  return Succeeds([this] {
    std::vector<std::byte> original;
    if (!state_->startEmpty) {
      original = standin::ReadWholeFile(state_->path);
      Require(!original.empty());
    }
    state_->draft = std::make_unique<Draft>(std::move(original));
  });
}

bool CLiteZipWrapper::ZipFile(TextView file, TextView entryName) {
  return state_->draft && Succeeds([&] { state_->draft->Add(file, entryName); });
}

bool CLiteZipWrapper::ZipFileAt(int index, TextView file) {
  return state_->draft && Succeeds([&] { state_->draft->Replace(index, file); });
}

bool CLiteZipWrapper::Close() {
  const std::unique_ptr<Draft> draft = std::move(state_->draft);
  return draft && Succeeds([&] {
           File file(NativePath(state_->path), FileAccess::Replace);
           draft->Finish(file);
           file.Commit();
         });
}

}  // namespace karbel::access
