#pragma once

#include <string>
#include <string_view>

namespace Xal {

// Lower case of one UTF-16 unit for the scripts players type names in: Latin (with the
// Latin-1 and Latin Extended-A letters), Greek and Cyrillic. Other units stay as they are.
char16_t ToLowerWide(char16_t unit);
std::u16string ToLowerWide(std::u16string_view text);

} // namespace Xal
