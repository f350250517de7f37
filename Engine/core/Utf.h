#pragma once

#include <string>
#include <string_view>

namespace Xal {

// The one place where text changes encoding. Invalid UTF-8 sequences become U+FFFD,
// unpaired surrogates likewise; neither call ever reads past its input.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace Xal
