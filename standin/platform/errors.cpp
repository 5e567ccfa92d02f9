#include "platform/errors.h"

#include <cerrno>
#include <utility>

#include "host/files.h"
#include "platform/encoding.h"

namespace {

thread_local CString lastError;

}  // namespace

CString CLibToolkit::GetWin32LastError() { return lastError; }

namespace standin {

void Fail(std::errc reason) {
  SetLastError(std::make_error_code(reason));
  throw karbel::Exception(lastError);
}

void FailWithErrno() { Fail(std::errc{errno}); }

void SetLastError(CString reason) { lastError = std::move(reason); }

void SetLastError(std::error_code reason) { lastError = FromUtf8(reason.message()); }

}  // namespace standin
