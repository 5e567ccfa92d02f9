#include "host/foundation.h"

#include <algorithm>

#include "platform/encoding.h"

namespace karbel {

Exception::Exception(CString message)
    : message_(std::move(message)), utf8_(standin::ToUtf8(message_)) {}

namespace commkit {

int CStringToolkit::CountWord(TextView text, wchar_t separator) {
  return text.empty() ? 0 : static_cast<int>(std::ranges::count(text, separator)) + 1;
}

CString CStringToolkit::ReadWord(TextView text, int number, wchar_t separator) {
  if (number < 1) return {};
  for (; number > 1; --number) {
    const std::size_t end = text.find(separator);
    if (end == TextView::npos) return {};
    text.remove_prefix(end + 1);
  }
  return CString(text.substr(0, text.find(separator)));
}

}  // namespace commkit
}  // namespace karbel
