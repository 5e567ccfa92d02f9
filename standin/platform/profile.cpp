// INI files as Windows reads them: names ignore letter case, and a value may stand in quotes.
#include <algorithm>
#include <string_view>

#include "host/files.h"
#include "platform/encoding.h"
#include "platform/errors.h"
#include "platform/open_file.h"

namespace win32 {
namespace {

// Empty when the file cannot be read.
CString ReadProfile(TextView path) {
  std::vector<std::byte> bytes;
  standin::Succeeds([&] { bytes = standin::ReadWholeFile(path); });
  const std::string_view characters(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return RemoveAll(standin::FromUtf8OrGbk(characters), L"\uFEFF");
}

// Takes the separator too, and trims the rest.
TextView TakeUpTo(TextView& text, wchar_t separator) {
  const TextView taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return Trim(taken);
}

TextView Unquote(TextView value) {
  const bool quoted = value.size() > 1 && value.front() == value.back() &&
                      (value.front() == L'"' || value.front() == L'\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

}  // namespace

CString GetPrivateProfileStringW(TextView section, TextView key, TextView fallback, TextView path) {
  const CString profile = ReadProfile(path);
  bool inSection = false;
  for (TextView rest = profile; !rest.empty();) {
    TextView line = TakeUpTo(rest, L'\n');
    if (line.starts_with(L'[')) {
      line.remove_prefix(1);
      inSection = EqualsIgnoringCase(TakeUpTo(line, L']'), section);
    } else if (inSection && Contains(line, L"=") && EqualsIgnoringCase(TakeUpTo(line, L'='), key)) {
      return CString(Unquote(Trim(line)));
    }
  }
  return CString(fallback);
}

}  // namespace win32
