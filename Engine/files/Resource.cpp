/*
 * Loads a file's bytes whole into a resource, and for XML parses them into a document as well.
 */
#include "Engine/files/Resource.h"

#include "Engine/core/Log.h"
#include "Engine/files/FileSystem.h"

#include <pugixml.hpp>

namespace Xal {

IResource::~IResource() = default;

bool IResource::Load(IFileSystem& files, const std::string& filePath)
{
    SFileData file = files.ReadFile(filePath, "rb");
    if (file.missing) return false;
    data = std::move(file.data);
    size = file.size;
    return true;
}

CXMLResource::CXMLResource() : document(std::make_unique<pugi::xml_document>()) {}
// Defined here because the header only declares xml_document, and unique_ptr needs the full type
// to delete it.
CXMLResource::~CXMLResource() = default;

bool CXMLResource::Load(IFileSystem& files, const std::string& filePath)
{
    if (!IResource::Load(files, filePath)) return false;
    const pugi::xml_parse_result parsed = document->load_buffer(data.data(), data.size());
    if (!parsed) {
        Info("Error: %s is not valid XML: %s at byte %lld", filePath.c_str(), parsed.description(),
             static_cast<long long>(parsed.offset));
        // A failed parse can leave the nodes read so far; reset drops them, while the raw bytes
        // stay in data.
        document->reset();
        return false;
    }
    return true;
}

} // namespace Xal
