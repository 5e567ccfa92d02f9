#include "packer/bytes.h"

#include <fstream>
#include <stdexcept>

namespace standin {

Bytes ReadBytes(const std::filesystem::path& file) {
  Bytes content(std::filesystem::file_size(file), '\0');
  std::ifstream stream(file, std::ios::binary);
  stream.read(content.data(), std::ssize(content));
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  return content;
}

void WriteBytes(const std::filesystem::path& file, std::string_view content) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary);
  stream << content;
  stream.close();
  if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace standin
