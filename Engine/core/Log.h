#pragma once

namespace Xal {

// The one diagnostics channel: "Info: ", the formatted message and a line end on
// standard output. The line is written in one call so that lines of the loader thread
// and the main thread never interleave.
void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Xal
