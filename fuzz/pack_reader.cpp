// Indexes arbitrary bytes as a data archive: the reader must never read outside the
// buffer, crash or index an entry that lies outside it.
#include "Engine/files/PackFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Xal::CPackFile pack;
    pack.IndexBytes(data, size);
    for (const auto& [key, entry] : pack.Entries())
        if (uint64_t(entry.offset) + entry.size > size) std::abort();
    return 0;
}
