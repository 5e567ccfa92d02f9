#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace zentrix::test {

// While it lives, a write fails when it would take a file beyond `limit` bytes.
class FullDisk {
 public:
  explicit FullDisk(std::size_t limit) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit tight{.rlim_cur = limit, .rlim_max = before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  void (*handler_)(int);
  rlimit before_{};
};

}  // namespace zentrix::test
