// The tar format, through libarchive. Every failure throws karbel::Exception.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/streams.h"
#include "platform/open_file.h"

struct archive;

namespace standin {

// One member of a tar file, and where it lies in that file.
struct TarMember {
  std::string name;  // The bytes as stored.
  // False for folders, links, devices and sparse files, which are only ever copied along.
  bool isPlainFile = false;
  std::uint64_t start = 0;  // Of its headers.
  std::uint64_t contentStart = 0;
  std::uint64_t size = 0;
  std::uint64_t end = 0;  // Of its padding.
};

// Refuses a file that is cut short, even between two members.
std::vector<TarMember> ListTarMembers(const win32::File& file);

class TarWriter {
 public:
  // The file outlives the writer.
  explicit TarWriter(win32::File& file);

  // Byte for byte, headers included.
  void Copy(const win32::File& source, const TarMember& member);
  void Add(const std::string& name, karbel::access::CDataReadStream& content);
  void Finish();

 private:
  win32::File& file_;
  std::unique_ptr<archive, int (*)(archive*)> writer_;
};

}  // namespace standin
