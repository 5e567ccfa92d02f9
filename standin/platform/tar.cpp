/*
 * Lists, reads, extracts and changes the files in a tar package. libarchive walks the package once
 * on opening and yields the byte range of each entry; contents are then read directly at those
 * offsets. A change never edits the package in place: it writes a replacement from the untouched
 * ranges and newly packed blocks, commits it, and opens it again so that the listing matches the
 * disk. Entry pointers lead into the listing, so they end with a change, a Close or another Open.
 */
#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/archives.h"
#include "platform/encoding.h"
#include "platform/posix_file.h"

namespace karbel::access {

// A tar file is not compressed, so once libarchive has found an entry, it is a range of bytes.
struct IFilePackageEx::Entry {
  std::string nameBytes;
  CString name;
  // Offsets into the package. For a 700-byte file with a plain header at 0, the data starts at 512
  // and the end, padding included, is 1536.
  std::uint64_t headerStart = 0;
  std::uint64_t dataStart = 0;
  std::uint64_t size = 0;
  std::uint64_t end = 0;
  bool sparse = false;  // It may claim any size, and never comes out.
};

namespace {

using standin::SetLastError;
using Entry = IFilePackageEx::Entry;
using Archive = std::unique_ptr<archive, decltype(&archive_free)>;

constexpr std::size_t kBlockSize = 512;
// Two blocks of zeros close a tar file.
constexpr std::array<std::byte, 2 * kBlockSize> kEndOfArchive{};

struct Listing {
  std::vector<Entry> files;
  std::uint64_t end = 0;  // Of the last entry of any type.
};

// `tar -C folder .` starts every name with "./".
CString ComparableName(TextView name) {
  const CString path = CFileToolkit::FormatFilename(name);
  return path.starts_with(L"./") ? path.substr(2) : path;
}

// Must run right after the header is read and before the data is skipped, because the start of the
// data is taken from the reader's current position.
Entry Describe(archive* reader, archive_entry* header) {
  const char* bytes = archive_entry_pathname(header);
  Entry entry{.nameBytes = bytes ? bytes : ""};
  entry.name = ComparableName(standin::FromUtf8OrGbk(entry.nameBytes));
  entry.headerStart = archive_read_header_position(reader);
  entry.dataStart = archive_filter_bytes(reader, 0);
  entry.size = archive_entry_size(header);
  return entry;
}

std::optional<Listing> List(const win32::File& file) {
  const Archive reader(archive_read_new(), archive_free);
  archive_read_support_format_tar(reader.get());
  // libarchive reads from where the descriptor stands, so it is set to the start first.
  if (lseek(file.Descriptor(), 0, SEEK_SET) != 0 ||
      archive_read_open_fd(reader.get(), file.Descriptor(), standin::kChunkSize) != ARCHIVE_OK) {
    return std::nullopt;
  }
  Listing listing;
  archive_entry* header = nullptr;
  for (int status = 0; (status = archive_read_next_header(reader.get(), &header)) != ARCHIVE_EOF;) {
    // A name outside ASCII comes with a warning, as the bytes that we want.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return std::nullopt;
    Entry entry = Describe(reader.get(), header);
    if (archive_read_data_skip(reader.get()) != ARCHIVE_OK) return std::nullopt;
    // Taken after the skip, so it includes the padding. It is recorded for folders and links too:
    // they are not listed, but their blocks must survive a rewrite.
    listing.end = entry.end = archive_filter_bytes(reader.get(), 0);
    // An entry that claims more bytes than lie between its header and its end is treated as sparse
    // as well.
    entry.sparse =
        archive_entry_sparse_count(header) > 0 || entry.size > entry.end - entry.dataStart;
    if (archive_entry_filetype(header) == AE_IFREG && !archive_entry_hardlink(header)) {
      listing.files.push_back(std::move(entry));
    }
  }
  // Without the closing block, entries may have been cut off.
  return listing.end + kBlockSize <= file.Size() ? std::optional(std::move(listing)) : std::nullopt;
}

// The blocks of one entry: header, content and padding.
std::optional<std::vector<std::byte>> PackEntry(const std::string& name,
                                                std::span<const std::byte> content) {
  constexpr std::size_t kRoomForHeaders = 8 * kBlockSize;
  constexpr mode_t kMode = 0644;
  // Room for the header, a long name with a header of its own, padding and the two closing blocks,
  // besides the name and content themselves.
  std::vector<std::byte> blocks(content.size() + name.size() + kRoomForHeaders);
  std::size_t used = 0;
  const Archive writer(archive_write_new(), archive_free);
  const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> header(archive_entry_new(),
                                                                             archive_entry_free);
  archive_entry_set_pathname(header.get(), name.c_str());
  archive_entry_set_mode(header.get(), AE_IFREG | kMode);
  archive_entry_set_size(header.get(), std::ssize(content));
  archive_entry_set_mtime(header.get(), std::time(nullptr), 0);
  archive_write_set_format_gnutar(writer.get());
  // Without blocking, the output is not padded beyond the closing blocks, and the cut at the end
  // relies on this.
  archive_write_set_bytes_per_block(writer.get(), 0);
  if (archive_write_open_memory(writer.get(), blocks.data(), blocks.size(), &used) != ARCHIVE_OK ||
      archive_write_header(writer.get(), header.get()) != ARCHIVE_OK ||
      archive_write_data(writer.get(), content.data(), content.size()) != std::ssize(content) ||
      archive_write_close(writer.get()) != ARCHIVE_OK) {
    return std::nullopt;
  }
  // Drops the closing blocks, since Rewrite adds its own behind the last entry. Five bytes of
  // content under a short name take 512 + 512 + 1024 bytes, of which 1024 are kept.
  blocks.resize(used - kEndOfArchive.size());
  return blocks;
}

class TarPackage final : public IFilePackageEx {
 public:
  bool Open(win32::FileHandle file) override {
    // The old package is closed before the new file is looked at, so a failed Open leaves none
    // open.
    Close();
    std::optional<Listing> listing = file ? List(*file) : std::nullopt;
    if (!listing) return SetLastError(EILSEQ);
    file_ = std::move(file);
    listing_ = std::move(*listing);
    return true;
  }

  void Close() override {
    file_.reset();
    listing_ = {};
  }

  const Entry* FindEntry(TextView name) const override {
    // A tar file may hold a name more than once, and the last entry counts. Names are compared
    // without letter case or a leading "./".
    const std::vector<const Entry*> entries = EntriesNamed(name);
    return entries.empty() ? nullptr : entries.back();
  }

  std::unique_ptr<CDataReadStream> OpenEntryStream(const Entry& entry) override {
    // A sparse entry gets no buffer, as its claimed size may be huge; it ends in the exception
    // below.
    auto bytes = std::make_shared<std::vector<std::byte>>(entry.sparse ? 0 : entry.size);
    if (entry.sparse || !file_->ReadAt(entry.dataStart, *bytes))
      throw Exception(L"cannot read " + entry.name);
    return std::make_unique<CMemoryDataReadStream>(std::move(bytes));
  }

  bool ExtractEntry(TextView folder, TextView name) override {
    const auto extract = [&](const Entry& entry) { return Extract(entry, folder); };
    // An empty name stands for the whole package. Extraction stops at the first failure and leaves
    // the files already extracted.
    if (name.empty()) return file_ && std::ranges::all_of(listing_.files, extract);
    const Entry* entry = FindEntry(name);
    return entry ? extract(*entry) : SetLastError(ENOENT);
  }

  bool RemoveEntry(TextView name) override {
    // Removes all entries of that name; taking out just the last would bring an older one back
    // into view.
    return FindEntry(name) ? Rewrite(EntriesNamed(name), {}) : SetLastError(ENOENT);
  }

  bool AddEntry(TextView name, CDataReadStream& content) override {
    std::vector<std::byte> bytes(content.GetRemaining());
    content.Read(bytes);
    const Entry* old = FindEntry(name);
    // A replaced entry keeps the bytes of its old name, so its spelling and encoding in the
    // package do not change.
    const auto blocks = PackEntry(old ? old->nameBytes : standin::ToUtf8(name), bytes);
    if (!file_ || !blocks) return SetLastError(EINVAL);
    // An empty range at the end stands for the entry that is not there yet.
    const Entry none{.headerStart = listing_.end, .end = listing_.end};
    // With the last entry ending at 1536, the empty range copies bytes 0 to 1536, puts the new
    // blocks there and leaves nothing more to copy. For a repeated name, just the last entry is
    // replaced.
    return Rewrite({old ? old : &none}, *blocks);
  }

 private:
  std::vector<const Entry*> EntriesNamed(TextView name) const {
    const CString wanted = ComparableName(name);
    std::vector<const Entry*> entries;
    for (const Entry& entry : listing_.files) {
      if (EqualsIgnoringCase(entry.name, wanted)) entries.push_back(&entry);
    }
    return entries;
  }

  bool Extract(const Entry& entry, TextView folder) const {
    if (entry.sparse) return SetLastError(EFBIG);
    const win32::FileHandle file =
        standin::CreateFileInside(folder, CFileToolkit::FormatDirectory(folder) + entry.name);
    return file && file->WriteFrom(*file_, entry.dataStart, entry.size) && file->Commit();
  }

  // Copies the package byte for byte, with `blocks` in place of each of the given entries.
  bool Rewrite(const std::vector<const Entry*>& replaced, std::span<const std::byte> blocks) {
    const CString path = standin::FromUtf8(file_->Path());
    const win32::FileHandle copy = win32::CreateFileW(path, win32::FileAccess::Replace);
    if (!copy) return false;
    // How far the old package has been dealt with. The entries must come in package order, or the
    // subtraction below would wrap. Removing 1024 to 2560 from a listing that ends at 3584 copies
    // 0 to 1024, writes no blocks, and goes on from 2560.
    std::uint64_t copied = 0;
    for (const Entry* entry : replaced) {
      if (!copy->WriteFrom(*file_, copied, entry->headerStart - copied) || !copy->Write(blocks))
        return false;
      copied = entry->end;
    }
    // Copying ends with the last entry, so the old closing blocks are left out and new ones
    // written. The commit must come before the path is opened again. Opening replaces the listing,
    // after which the pointers in `replaced` are no longer valid.
    return copy->WriteFrom(*file_, copied, listing_.end - copied) && copy->Write(kEndOfArchive) &&
           copy->Commit() && Open(win32::CreateFileW(path, win32::FileAccess::Read));
  }

  win32::FileHandle file_;
  Listing listing_;
};

}  // namespace
}  // namespace karbel::access

// The new package has no file yet: until Open succeeds, lookups find nothing, and extracting,
// adding and removing return false.
karbel::share_ptr<karbel::access::IFilePackageEx> Package::PACKAGEAPI_NewTarFilePackage() {
  return karbel::share_ptr<karbel::access::IFilePackageEx>(new karbel::access::TarPackage);
}
