/*
 * Adds up the memory held by a running engine and prints it as JSON lines. MeasureMemory takes the
 * process totals from the system, then walks the engine's resources and sorts their bytes into the
 * fields of SMemory. PrintMemory only formats that record, so a caller can measure at one moment
 * and print at a later one. The other two printers walk the loaded resources themselves and show
 * the state at the time of the call.
 */
#include "bench/levelframe/MemoryReport.h"

#include "Engine/render/TextureResource.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace levelframe {

namespace {

// The second number in statm is the resident size in pages; the first is read only to get past it.
// 25600 pages of 4096 bytes make 100 MiB. A file that cannot be read gives 0.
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
    // Linux gives ru_maxrss in KiB.
    memory.peakResidentBytes = size_t(usage.ru_maxrss) * 1024;
    engine.resources->ForEach([&memory](const Xal::IResource& resource) {
        const auto* texture = dynamic_cast<const Xal::CTextureResource*>(&resource);
        if (!texture || !texture->info.texture) {
            // Sounds are left out here because HeldBytes counts them below.
            if (!dynamic_cast<const Xal::COGGResource*>(&resource)) memory.resourceFileBytes += resource.data.capacity();
            return;
        }
        const Xal::CTexture& pixels = *texture->info.texture;
        memory.textureCount += 1;
        // Capacity, not size, is what the buffer really occupies.
        memory.texturePixelBytes += pixels.Pixels().capacity();
        memory.textureFileBytes += pixels.FileBytes();
        // Reckoned at 4 bytes per texel, so 2048x2048 counts as 16 MiB. A handle of 0 means there
        // is no device copy.
        if (pixels.device.handle != 0) memory.textureDeviceBytes += size_t(pixels.device.width) * size_t(pixels.device.height) * 4;
    });
    memory.soundBytes = engine.sound.HeldBytes();
    return memory;
}

void PrintMemory(int level, const SMemory& m)
{
    // The sum can exceed the resident size, for instance when pages are swapped out. The rest is
    // then printed as 0, since the unsigned subtraction would wrap to a huge number.
    const size_t ours = m.texturePixelBytes + m.textureDeviceBytes + m.textureFileBytes + m.soundBytes;
    std::printf("{\"level\":%d,\"rss_mib\":%.1f,\"peak_rss_mib\":%.1f,\"textures\":%zu,\"texture_pixels_mib\":%.1f,"
                "\"texture_device_mib\":%.1f,\"texture_files_mib\":%.1f,\"sounds_mib\":%.1f,\"other_resources_mib\":%.1f,"
                "\"rest_mib\":%.1f}\n",
                level, MiB(m.residentBytes), MiB(m.peakResidentBytes), m.textureCount, MiB(m.texturePixelBytes),
                MiB(m.textureDeviceBytes), MiB(m.textureFileBytes), MiB(m.soundBytes), MiB(m.resourceFileBytes),
                MiB(m.residentBytes > ours ? m.residentBytes - ours : 0));
}

void PrintCharacterArt(Xal::CEngine& engine)
{
    engine.resources->ForEachLoaded([](Xal::IResource& resource) {
        auto* image = dynamic_cast<Xal::CTextureResource*>(&resource);
        if (!image || !image->texture || resource.name.find("atlases/characters_") == std::string::npos) return;
        Xal::CTexture& texture = *image->texture;
        const size_t decoded = size_t(texture.Width()) * size_t(texture.Height()) * 4;
        const size_t device = size_t(texture.device.width) * size_t(texture.device.height) * 4;
        const size_t held = texture.Pixels().capacity();
        // What a draw after the pixels were freed costs on the main thread.
        double decodeMs = 0.0;
        // Pixels still held are not decoded again, and the time prints as 0. Freed ones are
        // decoded only for the clock and dropped at once, so that the report does not itself leave
        // more memory in use.
        if (held == 0) {
            const auto start = std::chrono::steady_clock::now();
            texture.LoadPixels();
            decodeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            texture.DropPixels();
        }
        std::printf("{\"page\":\"%s\",\"texels\":\"%dx%d\",\"decoded_mib\":%.1f,\"held_pixels_mib\":%.1f,"
                    "\"device_mib\":%.1f,\"file_kib\":%.0f,\"decode_again_ms\":%.1f}\n",
                    resource.name.c_str(), texture.Width(), texture.Height(), MiB(decoded), MiB(held), MiB(device),
                    double(texture.FileBytes()) / 1024.0, decodeMs);
    });
}

void PrintTextures(Xal::CEngine& engine)
{
    // Holds just what a printed line needs, so the lines can be sorted after the walk over the
    // resources.
    struct SLine {
        std::string name;
        int width, height;
        size_t device;
    };
    std::vector<SLine> lines;
    engine.resources->ForEachLoaded([&lines](Xal::IResource& resource) {
        auto* image = dynamic_cast<Xal::CTextureResource*>(&resource);
        if (!image || !image->texture || image->texture->device.handle == 0) return;
        const Xal::CTexture& texture = *image->texture;
        lines.push_back({resource.name, texture.device.width, texture.device.height,
                         size_t(texture.device.width) * size_t(texture.device.height) * 4});
    });
    // The greater size comes first; textures of equal size may come in either order.
    std::sort(lines.begin(), lines.end(), [](const SLine& a, const SLine& b) { return a.device > b.device; });
    for (const SLine& line : lines)
        std::printf("{\"texture\":\"%s\",\"texels\":\"%dx%d\",\"device_mib\":%.2f}\n", line.name.c_str(), line.width,
                    line.height, MiB(line.device));
}

} // namespace levelframe
