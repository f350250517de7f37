/*
 * Splits the process's resident memory by kind and prints the split as one JSON line.
 * MeasureResidentSplit first collects the stack pointers of waiting threads, then reads smaps line
 * by line. A mapping's header sets the current range and path, and the Rss line that follows is
 * added to exactly one of the byte fields. The stack pointers serve to pick thread stacks out of
 * the mappings that have no path.
 */
#include "bench/levelframe/ResidentSplit.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace levelframe {

namespace {

double MiB(size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// A waiting thread's /proc/self/task/N/syscall line ends with its stack and instruction
// pointers; a running one says only "running". Anonymous mappings are otherwise alike, so
// these pointers are what tells a thread stack from an allocator arena.
std::vector<uintptr_t> WaitingStackPointers(int& threads)
{
    std::vector<uintptr_t> pointers;
    // With an error code, a missing /proc/self/task gives an empty loop instead of an exception.
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        threads += 1;
        // The driver's rasteriser threads spin a while before they sleep: ask again.
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::ifstream file(task.path() / "syscall");
            std::vector<std::string> fields;
            for (std::string field; file >> field;) fields.push_back(field);
            // A thread blocked in a system call shows nine fields, one blocked elsewhere three,
            // and a running one a single word. In both longer forms the stack pointer is second
            // from the end.
            if (fields.size() >= 3) {
                pointers.push_back(uintptr_t(std::stoull(fields[fields.size() - 2], nullptr, 16)));
                break;
            }
            // A thread that never sleeps costs about 50 ms in all and then goes without a pointer,
            // though it is still counted in threads.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return pointers;
}

// Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole text is
// returned.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

} // namespace

SResidentSplit MeasureResidentSplit()
{
    SResidentSplit split;
    const std::vector<uintptr_t> stackPointers = WaitingStackPointers(split.threads);
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    std::ifstream smaps("/proc/self/smaps");
    uintptr_t start = 0, end = 0;
    std::string path;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        // A header starts with a range such as 7f10-7f20, while the lines under it start with a
        // name ending in a colon, such as Rss: or Size:.
        if (const size_t dash = first.find('-'); dash != std::string::npos && first.back() != ':') {
            // A mapping's header: range, permissions, offset, device, inode, then the path if any.
            start = uintptr_t(std::stoull(first.substr(0, dash), nullptr, 16));
            end = uintptr_t(std::stoull(first.substr(dash + 1), nullptr, 16));
            std::string perms, offset, device, inode;
            fields >> perms >> offset >> device >> inode;
            // Needed because getline leaves the string untouched when nothing is left on the line;
            // an anonymous mapping would otherwise inherit the path of the one before it.
            path.clear();
            // Skips the padding before the path and keeps any spaces inside it.
            std::getline(fields >> std::ws, path);
            continue;
        }
        if (first != "Rss:") continue;
        size_t kib = 0;
        fields >> kib;
        const size_t bytes = kib * 1024;
        const std::string name = FileName(path);
        if (path.empty()) {
            // The end address is the first one past the mapping, so it does not belong to it.
            const bool stack = std::any_of(stackPointers.begin(), stackPointers.end(),
                                           [&](uintptr_t sp) { return sp >= start && sp < end; });
            // Counts mappings, not pointers: two pointers in one range add 1.
            if (stack) split.stacksFound += 1;
            (stack ? split.stackBytes : split.otherAnonBytes) += bytes;
        } else if (path == "[heap]") split.heapBytes += bytes;
        else if (path == "[stack]") split.stackBytes += bytes;
        else if (path[0] == '[') split.otherAnonBytes += bytes; // [vdso], [vvar]: a few pages
        else if (path == program) split.programBytes += bytes;
        else if (name.starts_with("libLLVM")) split.llvmBytes += bytes;
        else if (name.starts_with("swrast_dri") || name.starts_with("libgallium")) split.mesaBytes += bytes;
        else if (name.starts_with("libc.so")) split.libcBytes += bytes;
        else split.otherFileBytes += bytes;
    }
    return split;
}

void PrintResidentSplit(int level, const SResidentSplit& s)
{
    // The two sums cover every byte field once, so together they are the whole resident size found
    // in smaps.
    const size_t anon = s.heapBytes + s.stackBytes + s.otherAnonBytes;
    const size_t file = s.programBytes + s.llvmBytes + s.mesaBytes + s.libcBytes + s.otherFileBytes;
    std::printf("{\"level\":%d,\"anon_mib\":%.1f,\"heap_mib\":%.1f,\"stacks_mib\":%.1f,\"other_anon_mib\":%.1f,"
                "\"file_mib\":%.1f,\"program_mib\":%.1f,\"llvm_mib\":%.1f,\"mesa_mib\":%.1f,\"libc_mib\":%.1f,"
                "\"other_files_mib\":%.1f,\"threads\":%d,\"stacks_found\":%d}\n",
                level, MiB(anon), MiB(s.heapBytes), MiB(s.stackBytes), MiB(s.otherAnonBytes), MiB(file),
                MiB(s.programBytes), MiB(s.llvmBytes), MiB(s.mesaBytes), MiB(s.libcBytes), MiB(s.otherFileBytes),
                s.threads, s.stacksFound);
}

} // namespace levelframe
