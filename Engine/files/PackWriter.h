#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Xal {

// Writes a data archive that CPackFile reads: entries sorted by name, contents stored
// byte for byte in the same order, and a folder listing. The same input always gives
// the same bytes.
//
// Folder listing: one "directory" element per folder, named by its path relative to the
// packed root with forward slashes ("" for the root itself), holding one "file" element
// per file or sub-folder directly inside it, by bare name, sorted - the same names a
// disk listing of that folder gives, so ListFolder answers alike from either source.
class CPackWriter {
public:
    // The stored name is the path plus one extra character that the reader drops.
    static constexpr char kNameTail = '*';
    // Longest path that fits an entry: 256 bytes less the extra character and the zero.
    static constexpr size_t kMaxNameLength = 254;

    // False (with the reason) for a name the archive cannot carry faithfully.
    static bool CheckName(const std::string& name, std::string& error);

    // A file whose contents are read from sourcePath when the archive is written.
    bool AddFile(const std::string& name, const std::string& sourcePath, std::string& error);
    // A file whose contents are given.
    bool AddBytes(const std::string& name, std::vector<uint8_t> bytes, std::string& error);
    // Every regular file under folder, named by its path relative to folder; every folder
    // found (empty ones too) gets a listing element.
    bool AddFolder(const std::string& folder, std::string& error);

    // Writes the archive to path (through a temporary file, renamed at the end).
    bool Write(const std::string& path, std::string& error) const;
    // The whole archive in memory (tests and fuzz seeds).
    bool WriteBytes(std::vector<uint8_t>& out, std::string& error) const;

    size_t Count() const { return files.size(); }

private:
    struct SSource {
        std::string sourcePath;      // empty: the bytes below
        std::vector<uint8_t> bytes;
    };

    bool Add(const std::string& name, SSource source, std::string& error);
    void AddFolderName(const std::string& folder);
    // Header, directory and listing for the given content sizes.
    bool BuildHead(const std::vector<uint64_t>& sizes, std::vector<uint8_t>& head, std::string& error) const;
    bool ContentSizes(std::vector<uint64_t>& sizes, std::string& error) const;
    template <typename Sink>
    bool Emit(Sink& sink, std::string& error) const;

    std::map<std::string, SSource> files;
    std::map<std::string, std::set<std::string>> folders;
};

} // namespace Xal
