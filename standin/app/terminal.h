#pragma once

#include <cstddef>

#include "host/text.h"

namespace standin {

// The text on one line, without the control characters by which a bidder's file could rewrite what
// the terminal shows.
CString Printable(TextView text);
// The columns that a printable text takes; a Chinese character takes two.
std::size_t DisplayWidth(TextView text);
// Writes a line of progress or an error to standard error.
void Tell(TextView line);

}  // namespace standin
