// The words for a total that is not the sum of its main items.
#pragma once

#include <optional>

#include "host/text.h"
#include "host/vocabulary.h"

namespace zentrix {

// The messages that the host's phase folder configures for the price limit or for a bid: a heading,
// a label for each row, and a conclusion. None when the file or the style's category is missing.
CTextArray ReadSummaryMessages(bool priceLimit, Style style);

// "a+b+c≠d" for four prices, and "a+b≠c" for the three of line works. Nothing for any other number.
std::optional<CString> SpellInequality(const CTextArray& prices, Style style);

}  // namespace zentrix
