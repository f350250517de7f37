#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace XalTest {

// A fresh folder under the temporary folder, removed with everything in it at the end
// of the test.
class CTempFolder {
public:
    // parent: where the folder is made (empty: the temporary folder).
    explicit CTempFolder(const std::string& parent = {})
    {
        const std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
        std::string pattern = (base / "xal-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~CTempFolder()
    {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string operator/(const std::string& relative) const { return path + "/" + relative; }

    // Writes a file (making its folders) and returns its full path.
    std::string Write(const std::string& relative, const std::string& contents) const
    {
        return WriteBytes(relative, std::vector<uint8_t>(contents.begin(), contents.end()));
    }
    std::string WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes) const
    {
        const std::filesystem::path full = std::filesystem::path(path) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return full.string();
    }

private:
    std::string path;
};

inline std::vector<uint8_t> ReadBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& file)
{
    const std::vector<uint8_t> bytes = ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace XalTest
