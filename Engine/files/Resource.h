#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace Xal {

class IFileSystem;

// A shared, reference-counted file loaded whole. The manager owns it; holders count it.
class IResource {
public:
    virtual ~IResource();
    // Reads the whole file; false when it is missing. Kinds add their decoding.
    virtual bool Load(IFileSystem& files, const std::string& path);

    int refs = 0;
    std::vector<uint8_t> data;
    uint32_t size = 0;
    std::string name;
    std::string path;
};

// Parsed XML; the document stays empty when the file is missing or malformed.
class CXMLResource : public IResource {
public:
    CXMLResource();
    ~CXMLResource() override;
    bool Load(IFileSystem& files, const std::string& path) override;
    pugi::xml_document& Document() { return *document; }

private:
    std::unique_ptr<pugi::xml_document> document;
};

// OGG bytes kept for the sound manager to decode.
class COGGResource : public IResource {};

} // namespace Xal
