// The content of a file. Everything in this folder reports a failure as std::runtime_error.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace standin {

using Bytes = std::string;

Bytes ReadBytes(const std::filesystem::path& file);
// Creates the folders above the file too.
void WriteBytes(const std::filesystem::path& file, std::string_view content);

}  // namespace standin
