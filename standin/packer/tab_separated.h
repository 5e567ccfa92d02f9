// Reports and attributes written as tab-separated text, in UTF-8 or GBK.
#pragma once

#include <string_view>

#include "host/text.h"
#include "packer/packer.h"

namespace standin {

// The first line names the fields. Those of quantities and prices hold numbers.
Report ParseReport(TextView name, std::string_view text);
// A name and a value on each line.
NamedValues ParseAttributes(std::string_view text);

}  // namespace standin
