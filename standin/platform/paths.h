// From the plug-in's paths, which are spelled as on Windows, to those of this system.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "host/text.h"

namespace standin {

// Takes either separator, and spells what exists as it is spelled on the disk.
std::filesystem::path NativePath(TextView path);

// NativePath for a run of many paths. It lists each folder once, and so may miss what others add
// meanwhile in another letter case.
class PathResolver {
 public:
  std::filesystem::path Resolve(TextView path);

 private:
  // The names in a folder, by their lower-case forms.
  using Listing = std::unordered_map<std::string, std::string>;

  std::string SpellingIn(const std::filesystem::path& folder, const std::string& name);

  std::unordered_map<std::string, Listing> listings_;
};

}  // namespace standin
