#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "packer/archives.h"

namespace standin {
namespace {

using Archive = std::unique_ptr<archive, decltype(&archive_free)>;
using Header = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

constexpr int kPermissions = 0644;

void Require(bool succeeded, const char* action) {
  if (!succeeded) throw std::runtime_error(std::string("tar package: cannot ") + action);
}

la_ssize_t Append(archive*, void* bytes, const void* block, std::size_t size) {
  static_cast<Bytes*>(bytes)->append(static_cast<const char*>(block), size);
  return static_cast<la_ssize_t>(size);
}

void Add(archive* writer, const Entry& entry) {
  const Header header(archive_entry_new(), archive_entry_free);
  archive_entry_copy_pathname(header.get(), entry.name.c_str());
  archive_entry_set_mode(header.get(), AE_IFREG | kPermissions);
  archive_entry_set_size(header.get(), std::ssize(entry.content));
  Require(archive_write_header(writer, header.get()) == ARCHIVE_OK &&
              archive_write_data(writer, entry.content.data(), entry.content.size()) ==
                  std::ssize(entry.content),
          "add an entry");
}

Entry ReadEntry(archive* reader, archive_entry* header) {
  Bytes content(archive_entry_size(header), '\0');
  Require(archive_read_data(reader, content.data(), content.size()) == std::ssize(content),
          "read an entry");
  return {archive_entry_pathname(header), std::move(content)};
}

}  // namespace

Bytes PackTar(const Entries& entries) {
  Bytes bytes;
  const Archive writer(archive_write_new(), archive_free);
  // The GNU format keeps a name's bytes, however long it is.
  archive_write_set_format_gnutar(writer.get());
  archive_write_set_bytes_per_block(writer.get(), 0);
  Require(archive_write_open(writer.get(), &bytes, nullptr, Append, nullptr) == ARCHIVE_OK, "open");
  for (const Entry& entry : entries) Add(writer.get(), entry);
  Require(archive_write_close(writer.get()) == ARCHIVE_OK, "write");
  return bytes;
}

Entries ListTar(std::string_view bytes) {
  const Archive reader(archive_read_new(), archive_free);
  archive_read_support_format_tar(reader.get());
  Require(archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) == ARCHIVE_OK, "open");
  Entries entries;
  archive_entry* header = nullptr;
  for (int status; (status = archive_read_next_header(reader.get(), &header)) != ARCHIVE_EOF;) {
    // A name that the locale cannot spell comes as raw bytes, with a warning.
    Require(status == ARCHIVE_OK || status == ARCHIVE_WARN, "read a header");
    entries.push_back(ReadEntry(reader.get(), header));
  }
  return entries;
}

}  // namespace standin
