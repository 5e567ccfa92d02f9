// Conversions between the host's texts and bytes. None depends on the process's locale, and none
// fails: what cannot be converted becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "host/text.h"

namespace standin {

std::string ToUtf8(TextView text);
CString FromUtf8(std::string_view bytes);
bool IsUtf8(std::string_view bytes);

// The system's paths are bytes, and need not be UTF-8. A byte that is not travels as a lone
// surrogate, so that the path still names its file.
std::string ToPathBytes(TextView path);
CString FromPathBytes(std::string_view bytes);

// GBK, with the characters that GB18030 adds to it.
std::string ToGbk(TextView text);
CString FromGbk(std::string_view bytes);

// For bytes that do not say how they are encoded: UTF-8 when they are valid UTF-8, otherwise GBK.
CString FromUtf8OrGbk(std::string_view bytes);

}  // namespace standin
