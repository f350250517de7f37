#include "bench/levelframe/MemoryReport.h"

#include "Engine/render/TextureResource.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace levelframe {

namespace {

size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

double MiB(size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

} // namespace

SMemory MeasureMemory(Xal::CEngine& engine)
{
    SMemory memory;
    memory.residentBytes = ResidentBytes();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    memory.peakResidentBytes = size_t(usage.ru_maxrss) * 1024;
    engine.resources->ForEach([&memory](const Xal::IResource& resource) {
        const auto* texture = dynamic_cast<const Xal::CTextureResource*>(&resource);
        if (!texture || !texture->info.texture) {
            if (!dynamic_cast<const Xal::COGGResource*>(&resource)) memory.resourceFileBytes += resource.data.capacity();
            return;
        }
        const Xal::CTexture& pixels = *texture->info.texture;
        memory.textureCount += 1;
        memory.texturePixelBytes += pixels.Pixels().capacity();
        if (pixels.device.handle != 0) memory.textureDeviceBytes += size_t(pixels.device.width) * size_t(pixels.device.height) * 4;
    });
    memory.soundBytes = engine.sound.HeldBytes();
    return memory;
}

void PrintMemory(int level, const SMemory& m)
{
    const size_t ours = m.texturePixelBytes + m.textureDeviceBytes + m.soundBytes;
    std::printf("{\"level\":%d,\"rss_mib\":%.1f,\"peak_rss_mib\":%.1f,\"textures\":%zu,\"texture_pixels_mib\":%.1f,"
                "\"texture_device_mib\":%.1f,\"sounds_mib\":%.1f,\"other_resources_mib\":%.1f,\"rest_mib\":%.1f}\n",
                level, MiB(m.residentBytes), MiB(m.peakResidentBytes), m.textureCount, MiB(m.texturePixelBytes),
                MiB(m.textureDeviceBytes), MiB(m.soundBytes), MiB(m.resourceFileBytes),
                MiB(m.residentBytes > ours ? m.residentBytes - ours : 0));
}

} // namespace levelframe
