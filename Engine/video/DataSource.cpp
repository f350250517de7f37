/*
 * Copies the next bytes of an in-memory video and advances the read position by the same count.
 */
#include "Engine/video/DataSource.h"

#include <algorithm>
#include <cstring>

namespace Xal {

int TheoraMemoryDataSource::read(void* buffer, int n)
{
    if (n <= 0 || position >= data.size()) return 0;
    // Cannot wrap, as position is below the size here; asking for 10 bytes with 4 left copies 4.
    const uint64_t count = std::min<uint64_t>(uint64_t(n), data.size() - position);
    std::memcpy(buffer, data.data() + position, size_t(count));
    position += count;
    return int(count);
}

} // namespace Xal
