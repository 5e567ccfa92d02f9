#include "platform/tar_format.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <span>

#include "platform/errors.h"

namespace standin {
namespace {

using win32::File;

constexpr std::uint64_t kBlockSize = 512;

void RequireReadable(bool isReadable) {
  if (!isReadable) throw karbel::Exception(L"工程包已损坏或不完整。");
}

// libarchive fails to write only when WriteToFile does, which has left the reason.
void RequireWritten(bool isWritten) {
  if (!isWritten) throw karbel::Exception(CLibToolkit::GetWin32LastError());
}

// Hands libarchive the headers of a file, and lets it skip what lies between them.
struct Input {
  const File& file;
  std::uint64_t position = 0;
  std::byte block[kBlockSize];

  std::uint64_t Advance(std::uint64_t wanted) {
    const std::uint64_t count = std::min(wanted, file.Size() - position);
    position += count;
    return count;
  }

  static la_ssize_t Read(archive* /*reader*/, void* self, const void** bytes) {
    Input& input = *static_cast<Input*>(self);
    const std::uint64_t offset = input.position;
    const std::span block(input.block, input.Advance(kBlockSize));
    *bytes = block.data();
    return Succeeds([&] { input.file.ReadAt(offset, block); }) ? std::ssize(block) : -1;
  }

  static la_int64_t Skip(archive* /*reader*/, void* self, la_int64_t count) {
    return static_cast<Input*>(self)->Advance(count);
  }
};

bool IsPlainFile(archive_entry* entry) {
  return archive_entry_filetype(entry) == AE_IFREG && !archive_entry_hardlink(entry) &&
         archive_entry_sparse_count(entry) == 0;
}

std::optional<TarMember> NextMember(archive* reader) {
  archive_entry* entry = nullptr;
  const int result = archive_read_next_header(reader, &entry);
  if (result == ARCHIVE_EOF) return std::nullopt;
  // A name that the locale cannot spell comes with a warning, and as the bytes that we want.
  RequireReadable(result == ARCHIVE_OK || result == ARCHIVE_WARN);

  TarMember member;
  if (const char* name = archive_entry_pathname(entry)) member.name = name;
  member.start = archive_read_header_position(reader);
  member.contentStart = archive_filter_bytes(reader, 0);
  member.size = archive_entry_size(entry);
  RequireReadable(archive_read_data_skip(reader) == ARCHIVE_OK);
  member.end = archive_filter_bytes(reader, 0);
  member.isPlainFile = IsPlainFile(entry) && member.size <= member.end - member.contentStart;
  return member;
}

la_ssize_t WriteToFile(archive* /*writer*/, void* file, const void* data, std::size_t size) {
  const std::span bytes(static_cast<const std::byte*>(data), size);
  return Succeeds([&] { static_cast<File*>(file)->Write(bytes); }) ? std::ssize(bytes) : -1;
}

// Freeing alone leaks the buffer of a writer that has failed.
int FreeWriter(archive* writer) {
  archive_write_close(writer);
  return archive_write_free(writer);
}

void WriteHeader(archive* writer, const std::string& name, std::uint64_t size) {
  const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(),
                                                                       archive_entry_free);
  archive_entry_copy_pathname(entry.get(), name.c_str());
  archive_entry_set_mode(entry.get(), AE_IFREG | 0644);
  archive_entry_set_size(entry.get(), size);
  archive_entry_set_mtime(entry.get(), std::time(nullptr), 0);
  RequireWritten(archive_write_header(writer, entry.get()) == ARCHIVE_OK);
}

}  // namespace

std::vector<TarMember> ListTarMembers(const File& file) {
  Input input{.file = file};
  const std::unique_ptr<archive, int (*)(archive*)> reader(archive_read_new(), archive_read_free);
  archive_read_support_format_tar(reader.get());
  RequireReadable(archive_read_open2(reader.get(), &input, nullptr, Input::Read, Input::Skip,
                                     nullptr) == ARCHIVE_OK);

  std::vector<TarMember> members;
  while (auto member = NextMember(reader.get())) members.push_back(*std::move(member));
  // libarchive does not miss the empty block that marks the end.
  RequireReadable((members.empty() ? 0 : members.back().end) + kBlockSize <= file.Size());
  return members;
}

TarWriter::TarWriter(File& file) : file_(file), writer_(archive_write_new(), FreeWriter) {
  // GNU headers take a name's bytes as they are, however many.
  archive_write_set_format_gnutar(writer_.get());
  // Unbuffered, so that Copy may write to the file in between.
  archive_write_set_bytes_per_block(writer_.get(), 0);
  RequireWritten(archive_write_open(writer_.get(), &file, nullptr, WriteToFile, nullptr) ==
                 ARCHIVE_OK);
}

void TarWriter::Copy(const File& source, const TarMember& member) {
  file_.WriteFrom(source, member.start, member.end - member.start);
}

void TarWriter::Add(const std::string& name, karbel::access::CDataReadStream& content) {
  WriteHeader(writer_.get(), name, content.GetRemaining());
  std::vector<std::byte> chunk;
  while (const std::uint64_t left = content.GetRemaining()) {
    chunk.resize(std::min<std::uint64_t>(File::kChunkSize, left));
    content.Read(chunk);
    RequireWritten(archive_write_data(writer_.get(), chunk.data(), chunk.size()) ==
                   std::ssize(chunk));
  }
  RequireWritten(archive_write_finish_entry(writer_.get()) == ARCHIVE_OK);
}

void TarWriter::Finish() { RequireWritten(archive_write_close(writer_.get()) == ARCHIVE_OK); }

}  // namespace standin
