#pragma once

// A scratch data folder for one test: files written into it are read back through the
// real file system and resource manager. Header-only.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace XalTest {

class CTempData {
public:
    CTempData()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xal-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) root = pattern;
    }
    ~CTempData()
    {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    CTempData(const CTempData&) = delete;
    CTempData& operator=(const CTempData&) = delete;

    // The folder with a trailing separator, as the file system expects it.
    std::string Root() const { return root.string() + "/"; }

    void Write(const std::string& path, std::string_view text) const
    {
        Write(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) const
    {
        const std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void MakeFolder(const std::string& path) const { std::filesystem::create_directories(root / path); }

private:
    std::filesystem::path root;
};

} // namespace XalTest
