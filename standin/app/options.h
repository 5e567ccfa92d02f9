#pragma once

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "host/text.h"

namespace standin {

// A mistake in the command line or in the configuration.
class UsageError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

struct Options {
  CString tender;
  std::optional<CString> limit;
  CTextArray bids;
  CTextArray views;
  std::optional<CString> table;
  std::vector<std::pair<CString, CString>> settings;
  std::optional<CString> configFolder;
  std::optional<CString> workFolder;
  bool json = false;
};

// Nothing when the user only asked for help, which has then been printed. Throws UsageError.
std::optional<Options> ParseOptions(int argc, const char* const* argv);

}  // namespace standin
