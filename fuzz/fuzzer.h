// What the fuzzers share. Each includes this once, and defines Fuzz.
#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace zentrix::test {

void Fuzz(std::string_view input);

// A broken promise is a finding. It goes where the sanitizers report, since the program's own
// messages are silenced.
inline void Require(bool isKept, const char* promise) {
  if (isKept) return;
  __sanitizer_report_error_summary(promise);
  std::abort();
}

}  // namespace zentrix::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zentrix::test::Fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
