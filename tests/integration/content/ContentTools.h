#pragma once

// Helpers for the content tool tests: run a built tool, hold a scratch folder, read files
// and PNGs back with the libraries directly.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content_test {

struct SRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs build/bin/<tool> with the arguments (each quoted for the shell).
SRun RunTool(const std::string& tool, const std::vector<std::string>& args);

// A fresh folder under the temp folder, removed with the object.
class CScratch {
public:
    CScratch();
    ~CScratch();
    CScratch(const CScratch&) = delete;
    CScratch& operator=(const CScratch&) = delete;
    std::string Path(const std::string& relative) const;
    void Write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path m_root;
};

std::string ReadFile(const std::string& path);

struct SPng {
    bool ok = false;
    int width = 0, height = 0;
    int colorType = -1, bitDepth = 0;
    std::vector<uint8_t> rgba; // filled only for 8-bit RGBA files
    const uint8_t* At(int x, int y) const { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};
SPng ReadPng(const std::string& path);

// Writes an 8-bit RGBA (or, with rgb true, plain RGB) PNG for fixtures.
void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool rgb = false);

std::string SourceDir(); // the repository root

} // namespace content_test
