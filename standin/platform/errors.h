// Inside the platform a failure is thrown; at its boundary it becomes a false result, with the
// reason left for CLibToolkit::GetWin32LastError.
#pragma once

#include <filesystem>
#include <system_error>

#include "host/foundation.h"

namespace standin {

// Both keep the reason as this thread's last error, and throw it as karbel::Exception.
[[noreturn]] void Fail(std::errc reason);
[[noreturn]] void FailWithErrno();

void SetLastError(CString reason);
void SetLastError(std::error_code reason);

// Whether the operation ran to its end.
template <class Operation>
bool Succeeds(Operation operation) {
  try {
    operation();
    return true;
  } catch (const karbel::Exception& failure) {
    SetLastError(failure.GetText());
  } catch (const std::filesystem::filesystem_error& failure) {
    SetLastError(failure.code());
  }
  return false;
}

}  // namespace standin
