/*
 * Collects named entries, taken from disk files or from memory, and writes them out as one archive
 * with a head followed by the contents. The adding calls check each name and fill two sorted maps,
 * one of content sources and one of folder listings. Both writing calls go through Emit, which
 * measures the sources, has BuildHead turn those sizes into offsets, and then passes head and
 * contents to a sink. The order of the files map ties sizes, directory entries and contents
 * together. Disk sources are opened only at that point, so they must still exist then and keep
 * their size until the write ends.
 */
#include "Engine/files/PackWriter.h"

#include "Engine/files/PackFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>

namespace Xal {

namespace fs = std::filesystem;

namespace {

// Least significant byte first, whatever the host's own byte order: 0x01020304 goes out as 04 03
// 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// pugixml may hand over its output in several pieces, so each one is appended. BuildHead needs the
// complete text, because its length decides where the contents start.
struct SStringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

bool ReadWhole(const std::string& path, std::vector<uint8_t>& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    out.clear();
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + got);
    // fread gives 0 both at the end of the file and on an error; only ferror tells them apart, and
    // it must be asked before fclose ends the stream.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

} // namespace

bool CPackWriter::CheckName(const std::string& name, std::string& error)
{
    if (name.empty()) {
        error = "an entry name is empty";
        return false;
    }
    if (name.size() > kMaxNameLength) {
        error = "name \"" + name + "\" is " + std::to_string(name.size()) + " bytes long; an archive entry holds at most " +
                std::to_string(kMaxNameLength);
        return false;
    }
    if (name.find('\0') != std::string::npos) {
        error = "name \"" + name + "\" contains a zero byte";
        return false;
    }
    if (name.find('\\') != std::string::npos) {
        error = "name \"" + name + "\" contains a backslash, which the reader turns into a slash";
        return false;
    }
    // front() needs a non-empty name, which the first test above has made sure of.
    if (name.front() == '/') {
        error = "name \"" + name + "\" is absolute";
        return false;
    }
    // Walks the parts between slashes. The loop also runs when start equals the size, so that a
    // trailing slash is caught: "a/" gives "a", then start is 2 and the part is empty. For "a/b"
    // the last step sets start to 4, past the size of 3, and the loop ends.
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            error = "name \"" + name + "\" has an empty, \".\" or \"..\" part";
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Enters folder and every ancestor up to the root, each as a child of the one above. "a/b" creates
// its own element, puts "b" into "a", then "a" into "", and stops there. Repeating a folder
// changes nothing, as the children are sets.
void CPackWriter::AddFolderName(const std::string& folder)
{
    std::string child = folder;
    // The bare lookup creates the element, so a folder without children is still listed.
    folders[folder];
    while (!child.empty()) {
        const size_t slash = child.rfind('/');
        const std::string parent = slash == std::string::npos ? std::string() : child.substr(0, slash);
        folders[parent].insert(child.substr(slash == std::string::npos ? 0 : slash + 1));
        child = parent;
    }
}

// Both kinds of source end up here. The checks come before the first change to either map, so a
// refused name leaves no trace in the listing.
bool CPackWriter::Add(const std::string& name, SSource source, std::string& error)
{
    if (!CheckName(name, error)) return false;
    if (files.count(name)) {
        error = "name \"" + name + "\" is added twice";
        return false;
    }
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
    AddFolderName(folder);
    folders[folder].insert(name.substr(slash == std::string::npos ? 0 : slash + 1));
    files.emplace(name, std::move(source));
    return true;
}

bool CPackWriter::AddFile(const std::string& name, const std::string& sourcePath, std::string& error)
{
    return Add(name, SSource{sourcePath, {}}, error);
}

bool CPackWriter::AddBytes(const std::string& name, std::vector<uint8_t> bytes, std::string& error)
{
    return Add(name, SSource{{}, std::move(bytes)}, error);
}

bool CPackWriter::AddFolder(const std::string& folder, std::string& error)
{
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        error = "\"" + folder + "\" is not a folder";
        return false;
    }
    const fs::path root(folder);
    // The root gets its element even when the walk below finds nothing.
    folders[""];
    for (fs::recursive_directory_iterator it(root, code), end; !code && it != end; it.increment(code)) {
        // generic_string gives forward slashes on every platform, the only separator CheckName
        // accepts.
        const std::string name = it->path().lexically_relative(root).generic_string();
        if (it->is_directory(code)) {
            if (!CheckName(name, error)) return false;
            AddFolderName(name);
        } else if (it->is_regular_file(code)) {
            if (!AddFile(name, it->path().string(), error)) return false;
        }
    }
    // A failed step of the walk ends the loop through its condition and is reported here. Entries
    // added before that stay in the maps.
    if (code) {
        error = "cannot list \"" + folder + "\": " + code.message();
        return false;
    }
    return true;
}

// Sizes come out in the order of the files map; BuildHead and Emit match them to entries by
// counting along the same map, so it must not change in between.
bool CPackWriter::ContentSizes(std::vector<uint64_t>& sizes, std::string& error) const
{
    sizes.clear();
    for (const auto& [name, source] : files) {
        if (source.sourcePath.empty()) {
            sizes.push_back(source.bytes.size());
            continue;
        }
        std::error_code code;
        const uintmax_t size = fs::file_size(source.sourcePath, code);
        if (code) {
            error = "cannot read \"" + source.sourcePath + "\": " + code.message();
            return false;
        }
        sizes.push_back(size);
    }
    return true;
}

// Lays out everything before the contents: magic, version, directory length, the directory,
// listing length and the listing. The listing is turned into text first because the first offset
// depends on its length.
bool CPackWriter::BuildHead(const std::vector<uint64_t>& sizes, std::vector<uint8_t>& head, std::string& error) const
{
    pugi::xml_document listing;
    pugi::xml_node root = listing.append_child("folders");
    for (const auto& [folder, names] : folders) {
        pugi::xml_node directory = root.append_child("directory");
        directory.append_attribute("name") = folder.c_str();
        for (const std::string& name : names) directory.append_child("file").append_attribute("name") = name.c_str();
    }
    SStringWriter text;
    listing.save(text, "  ", pugi::format_default, pugi::encoding_utf8);

    head.clear();
    head.reserve(CPackFile::kHeaderBytes + files.size() * CPackFile::kEntryBytes + 4 + text.text.size());
    for (char c : CPackFile::kMagic) head.push_back(static_cast<uint8_t>(c)); // with its zero byte
    PutU32(head, CPackFile::kVersion);
    // The directory length is in bytes, not entries: three files give three times kEntryBytes.
    PutU32(head, static_cast<uint32_t>(files.size() * CPackFile::kEntryBytes));

    // Contents start right after the head, the 4 being the listing's length field. With a start of
    // S and files of 10 and 5 bytes, the offsets are S and S + 10. The sum is kept in 64 bits so
    // that the limit test below can see it pass 32.
    uint64_t offset = uint64_t(CPackFile::kHeaderBytes) + files.size() * CPackFile::kEntryBytes + 4 + text.text.size();
    size_t index = 0;
    for (const auto& [name, source] : files) {
        const uint64_t size = sizes[index++];
        if (offset + size > UINT32_MAX) {
            error = "the archive would pass 4 GiB at \"" + name + "\"; entry offsets are 32-bit";
            return false;
        }
        // The zeroed buffer ends the name and pads the field. "a.xml" fills indexes 0 to 4, the
        // tail goes to 5 and zeros follow; the longest accepted name, 254 bytes, puts the tail at
        // 254 and still leaves a zero at 255.
        char stored[CPackFile::kNameBytes] = {};
        std::memcpy(stored, name.data(), name.size());
        stored[name.size()] = kNameTail;
        head.insert(head.end(), stored, stored + sizeof stored);
        PutU32(head, static_cast<uint32_t>(size));
        PutU32(head, static_cast<uint32_t>(offset));
        offset += size;
    }
    PutU32(head, static_cast<uint32_t>(text.text.size()));
    head.insert(head.end(), text.text.begin(), text.text.end());
    return true;
}

// The sink takes a pointer and a size and returns false on failure. The head goes first, so every
// size has to be known before any content is read.
template <typename Sink>
bool CPackWriter::Emit(Sink& sink, std::string& error) const
{
    std::vector<uint64_t> sizes;
    std::vector<uint8_t> head;
    if (!ContentSizes(sizes, error) || !BuildHead(sizes, head, error)) return false;
    if (!sink(head.data(), head.size())) {
        error = "cannot write the archive";
        return false;
    }
    // Reused for each disk file, so at most one of them is in memory at a time.
    std::vector<uint8_t> bytes;
    size_t index = 0;
    for (const auto& [name, source] : files) {
        const std::vector<uint8_t>* contents = &source.bytes;
        if (!source.sourcePath.empty()) {
            if (!ReadWhole(source.sourcePath, bytes)) {
                error = "cannot read \"" + source.sourcePath + "\"";
                return false;
            }
            contents = &bytes;
        }
        // The directory already names this size; a file that changed meanwhile would
        // leave every later offset wrong.
        if (contents->size() != sizes[index++]) {
            error = "\"" + name + "\" changed size while the archive was written";
            return false;
        }
        if (!sink(contents->data(), contents->size())) {
            error = "cannot write the archive";
            return false;
        }
    }
    return true;
}

bool CPackWriter::WriteBytes(std::vector<uint8_t>& out, std::string& error) const
{
    out.clear();
    auto sink = [&out](const uint8_t* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    };
    return Emit(sink, error);
}

bool CPackWriter::Write(const std::string& path, std::string& error) const
{
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot create \"" + temporary + "\": " + std::strerror(errno);
        return false;
    }
    // An empty entry skips fwrite, as its data pointer may be null.
    auto sink = [file](const uint8_t* data, size_t size) { return size == 0 || std::fwrite(data, 1, size, file) == size; };
    bool ok = Emit(sink, error);
    // Buffered data may reach the disk only at fclose, so its failure counts as a failed write. It
    // is called whatever Emit returned, while an earlier error message is kept.
    if (std::fclose(file) != 0 && ok) {
        error = "cannot write \"" + temporary + "\"";
        ok = false;
    }
    std::error_code code;
    if (ok) {
        // Only a complete, closed file takes the final name; until then whatever was at path stays
        // as it was.
        fs::rename(temporary, path, code);
        if (code) {
            error = "cannot rename \"" + temporary + "\" to \"" + path + "\": " + code.message();
            ok = false;
        }
    }
    if (!ok) fs::remove(temporary, code);
    return ok;
}

} // namespace Xal
