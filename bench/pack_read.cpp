// Reading every file of a 10,000-entry archive through CFileSystem::ReadFile against
// reading the same files loose from disk (the same ReadFile with no archive, and plain
// fopen/fread), plus the cost of opening and indexing the archive.
#include "Engine/files/CFileSystem.h"
#include "Engine/files/PackWriter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

// Files of 1-8 KB in 100 folders, the archive of them, and two working folders: one
// with game.pack, one without.
struct SData {
    std::string root;
    std::string resources;
    // Both working folders are used with the same resources folder, so the presence of game.pack
    // is the only difference between the two ReadFile benchmarks.
    std::string withPack;
    std::string withoutPack;
    std::vector<std::string> names;

    SData()
    {
        std::string pattern = (fs::temp_directory_path() / "xal-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern has to be a writable string. If it fails,
        // a fixed path is used and created below.
        root = ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp/xal-bench");
        resources = root + "/Resources/";
        withPack = root + "/packed";
        withoutPack = root + "/loose";
        fs::create_directories(withPack);
        fs::create_directories(withoutPack);
        // A fixed seed gives the same file sizes on every run. The unsigned multiplication wraps
        // by design.
        uint32_t seed = 12345;
        std::vector<char> bytes;
        for (int i = 0; i < kFiles; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The low bits of such a generator repeat quickly, so they are shifted out. The
            // remainder is 0 to 7,168, which makes sizes of 1,024 to 8,192 bytes.
            const size_t size = 1024 + (seed >> 8) % (7 * 1024 + 1);
            bytes.assign(size, char('a' + i % 26));
            // A hundred files share a folder: file 1234 becomes d12/f1234.bin. The name is
            // relative, so it serves both as the ReadFile argument and, after resources, as a disk
            // path.
            const std::string name = "d" + std::to_string(i / 100) + "/f" + std::to_string(i) + ".bin";
            fs::create_directories(fs::path(resources + name).parent_path());
            // The stream is a temporary, closed at the end of this statement, so every file is
            // complete before the writer below reads the folder.
            std::ofstream(resources + name, std::ios::binary).write(bytes.data(), std::streamsize(size));
            names.push_back(name);
        }
        Xal::CPackWriter writer;
        std::string error;
        if (!writer.AddFolder(resources, error) || !writer.Write(withPack + "/game.pack", error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::exit(1);
        }
    }
    ~SData()
    {
        std::error_code error;
        fs::remove_all(root, error);
    }
};

// Built on the first call and shared by all benchmarks, then removed at process exit. Callers
// fetch it before their timed loop, so creating the files is never measured.
SData& Data()
{
    static SData data;
    return data;
}

void ReadEverything(benchmark::State& state, const std::string& working)
{
    SData& data = Data();
    Xal::CFileSystem files(data.resources, nullptr, working);
    // Called for both working folders, outside the loop: the cost of opening is measured
    // separately by BM_OpenPack.
    files.OpenPack();
    for (auto _ : state) {
        uint64_t total = 0;
        for (const std::string& name : data.names) {
            const Xal::SFileData file = files.ReadFile(name, "rb");
            if (file.missing) state.SkipWithError("missing file");
            total += file.size;
        }
        // Keeps the compiler from discarding the sum, and the reads with it.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_ReadFileFromPack(benchmark::State& state) { ReadEverything(state, Data().withPack); }
void BM_ReadFileFromDisk(benchmark::State& state) { ReadEverything(state, Data().withoutPack); }

void BM_FopenFread(benchmark::State& state)
{
    SData& data = Data();
    // Lives outside the loop so its allocation is reused; it never needs to hold more than 8,192
    // bytes.
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        uint64_t total = 0;
        for (const std::string& name : data.names) {
            std::FILE* file = std::fopen((data.resources + name).c_str(), "rb");
            // The size comes from seeking to the end, and the second seek returns to the start
            // before reading.
            std::fseek(file, 0, SEEK_END);
            buffer.resize(size_t(std::ftell(file)));
            std::fseek(file, 0, SEEK_SET);
            total += std::fread(buffer.data(), 1, buffer.size(), file);
            std::fclose(file);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_OpenPack(benchmark::State& state)
{
    SData& data = Data();
    for (auto _ : state) {
        // A new object each pass, so construction, indexing and destruction are all timed.
        Xal::CFileSystem files(data.resources, nullptr, data.withPack);
        files.OpenPack();
        if (files.Pack().Entries().size() != size_t(kFiles)) state.SkipWithError("wrong entry count");
    }
}

BENCHMARK(BM_FopenFread)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadFileFromDisk)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadFileFromPack)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenPack)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
