#pragma once

// Helpers for the content tool tests: run a built tool, hold a scratch folder, and read
// what the tools wrote back through the engine's own readers, as the game will.
#include "Engine/files/CFileSystem.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/render/image/Image.h"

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

// A fresh folder under the temp folder, removed with the object. The engine's file system
// and resource manager see it as the game's data folder.
class CScratch {
public:
    CScratch();
    ~CScratch();
    CScratch(const CScratch&) = delete;
    CScratch& operator=(const CScratch&) = delete;
    std::string Path(const std::string& relative) const;
    void Write(const std::string& relative, const std::string& bytes) const;
    Xal::CFileSystem& Files() { return m_files; }
    Xal::CResourceManager& Resources() { return m_resources; }

private:
    std::filesystem::path m_root;
    Xal::CFileSystem m_files;
    Xal::CResourceManager m_resources;
};

std::string ReadFile(const std::string& path);

// A PNG decoded the way the texture manager decodes ".png" files: alpha is required.
struct SPng {
    Xal::EDecodeResult result = Xal::EDecodeResult::Invalid;
    Xal::SImage image;
    bool Ok() const { return result == Xal::EDecodeResult::Ok; }
    // The texel's B, G, R, A.
    const uint8_t* At(int x, int y) const
    {
        return image.bgra.data() + (size_t(y) * size_t(image.width) + size_t(x)) * 4;
    }
};
SPng ReadPng(const std::string& path);

// Writes an 8-bit RGBA (or, with rgb true, plain RGB) PNG for fixtures.
void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool rgb = false);

std::string SourceDir(); // the repository root

} // namespace content_test
