#include <zip.h>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "packer/archives.h"

namespace standin {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using File = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

constexpr std::time_t kEntryTime = 1'600'000'000;
constexpr int kCompressionLevel = 3;

void Require(bool succeeded, const char* action) {
  if (!succeeded) throw std::runtime_error(std::string("zip archive: cannot ") + action);
}

// Borrows the bytes.
Source SourceOf(std::string_view bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
  Require(source != nullptr, "hold the bytes");
  return source;
}

Archive Open(const Source& source, int flags) {
  Archive archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
  Require(archive != nullptr, "open");
  zip_source_keep(source.get());  // The archive lets go of one reference when it ends.
  return archive;
}

void Add(zip_t* archive, const Entry& entry) {
  const Source content = SourceOf(entry.content);
  const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), content.get(), 0);
  Require(index >= 0, "add an entry");
  zip_source_keep(content.get());
  Require(zip_file_set_mtime(archive, index, kEntryTime, 0) == 0 &&
              zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kCompressionLevel) == 0,
          "describe an entry");
}

void Close(Archive archive) {
  Require(zip_close(archive.get()) == 0, "write");
  std::ignore = archive.release();  // Closing has freed it.
}

Bytes ReadAll(zip_source_t* source) {
  zip_stat_t status;
  Require(zip_source_stat(source, &status) == 0 && zip_source_open(source) == 0, "reopen");
  Bytes bytes(status.size, '\0');
  const zip_int64_t count = zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  Require(count == std::ssize(bytes), "read back");
  return bytes;
}

Entry ReadEntry(zip_t* archive, zip_int64_t index) {
  zip_stat_t status;
  Require(zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &status) == 0, "find an entry");
  const File file(zip_fopen_index(archive, index, 0), zip_fclose);
  Bytes content(status.size, '\0');
  Require(file && zip_fread(file.get(), content.data(), content.size()) == std::ssize(content),
          "read an entry");
  return {zip_get_name(archive, index, ZIP_FL_ENC_RAW), std::move(content)};
}

// libzip writes nothing at all for an archive without entries.
Bytes EmptyArchive() {
  constexpr int kEndRecordSize = 22;
  Bytes endRecord = "PK\x05\x06";
  endRecord.resize(kEndRecordSize);
  return endRecord;
}

}  // namespace

Bytes PackZip(const Entries& entries) {
  if (entries.empty()) return EmptyArchive();
  const Source memory = SourceOf({});
  Archive archive = Open(memory, ZIP_TRUNCATE);
  for (const Entry& entry : entries) Add(archive.get(), entry);
  Close(std::move(archive));
  return ReadAll(memory.get());
}

Entries ListZip(std::string_view bytes) {
  const Archive archive = Open(SourceOf(bytes), ZIP_RDONLY);
  Entries entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
    entries.push_back(ReadEntry(archive.get(), i));
  }
  return entries;
}

}  // namespace standin
