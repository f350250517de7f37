/*
 * Formats a message in two passes, one to measure and one to write, so no length limit applies.
 */
#include "Engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace Xal {

void Info(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line = "Info: ";
    if (length > 0) {
        const size_t prefix = line.size();
        // The extra byte takes vsnprintf's terminating zero and is trimmed off afterwards.
        line.resize(prefix + static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data() + prefix, static_cast<size_t>(length) + 1, format, args);
        line.resize(prefix + static_cast<size_t>(length));
    }
    va_end(args);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace Xal
