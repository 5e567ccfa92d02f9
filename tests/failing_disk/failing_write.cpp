// This program's own definitions of the system's functions take the place of the C library's, and
// of a sanitizer's, for the shared libraries too.

#include "failing_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

int writesToFailure = 0;

bool FailsNow() {
  if (writesToFailure == 0 || --writesToFailure > 0) return false;
  errno = ENOSPC;
  return true;
}

bool WritesToDisk(int descriptor) {
  struct stat status;
  return writesToFailure > 0 && descriptor > STDERR_FILENO && fstat(descriptor, &status) == 0 &&
         S_ISREG(status.st_mode) && (fcntl(descriptor, F_GETFL) & O_ACCMODE) != O_RDONLY;
}

}  // namespace

ssize_t write(int descriptor, const void* bytes, size_t count) {
  return WritesToDisk(descriptor) && FailsNow() ? -1 : syscall(SYS_write, descriptor, bytes, count);
}

ssize_t writev(int descriptor, const iovec* parts, int count) {
  return WritesToDisk(descriptor) && FailsNow() ? -1
                                                : syscall(SYS_writev, descriptor, parts, count);
}

int close(int descriptor) {
  const bool written = WritesToDisk(descriptor);
  const auto result = static_cast<int>(syscall(SYS_close, descriptor));
  return written && FailsNow() ? -1 : result;
}

int rename(const char* from, const char* to) noexcept {
  return FailsNow() ? -1 : renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int mkdir(const char* path, mode_t mode) noexcept {
  return FailsNow() ? -1 : mkdirat(AT_FDCWD, path, mode);
}

namespace zentrix::test {

FailingWrite::FailingWrite(int number) { writesToFailure = number; }

FailingWrite::~FailingWrite() { writesToFailure = 0; }

bool FailingWrite::HasFailed() const { return writesToFailure == 0; }

}  // namespace zentrix::test
