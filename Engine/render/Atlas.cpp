/*
 * Builds a table from image id to its place in an atlas texture, by reading the XML descriptions
 * of one folder. Each description is held only while its images are copied into the table, so
 * lookups through Find need neither files nor XML afterwards. Loading adds to what the table
 * already holds.
 */
#include "Engine/render/Atlas.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/files/FileSystem.h"
#include "Engine/files/ResourceManager.h"

#include <algorithm>
#include <pugixml.hpp>
#include <vector>

namespace Xal {

void CAtlasTable::LoadAtlases(const std::string& folder)
{
    CEngine& engine = GetEngine();
    LoadAtlases(folder, *engine.files, *engine.resources);
}

void CAtlasTable::LoadAtlases(const std::string& folder, IFileSystem& files, CResourceManager& resources)
{
    // Sorted, so that which description wins for a repeated id is the same on every
    // machine: a disk lists a folder in no particular order (the pack's listing is sorted).
    std::vector<std::string> names = files.ListFolder(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || name.compare(dot + 1, std::string::npos, "xml") != 0) continue;
        CXmlDocumentHandle handle(resources, folder + "/" + name);
        pugi::xml_document* document = handle.Document();
        if (!document) continue;
        // A malformed file leaves an empty document. Its root is then a null node, which pugixml
        // reads as zero sizes and no children, so nothing is added.
        const pugi::xml_node root = document->document_element();
        const float atlasWidth = root.attribute("width").as_float();
        const float atlasHeight = root.attribute("height").as_float();
        // Without a size there is no texel to widen by: the coordinates are kept as written.
        const float halfU = atlasWidth > 0.0f ? 0.5f / atlasWidth : 0.0f;
        const float halfV = atlasHeight > 0.0f ? 0.5f / atlasHeight : 0.0f;
        if (atlasWidth <= 0.0f || atlasHeight <= 0.0f)
            Info("Atlas description %s/%s gives no width or height", folder.c_str(), name.c_str());
        const std::string source = name.substr(0, dot);
        for (const pugi::xml_node image : root.children("image")) {
            SAtlasImage entry;
            entry.texturePath = folder + "/" + image.attribute("atlas").as_string();
            entry.source = source;
            entry.u1 = image.attribute("u1").as_float() - halfU;
            entry.v1 = image.attribute("v1").as_float() - halfV;
            entry.u2 = image.attribute("u2").as_float() + halfU;
            entry.v2 = image.attribute("v2").as_float() + halfV;
            entry.width = image.attribute("width").as_float();
            entry.height = image.attribute("height").as_float();
            entry.ox = image.attribute("ox").as_float();
            entry.oy = image.attribute("oy").as_float();
            // Assigning through the index replaces an earlier entry, so the last file in sorted
            // order wins.
            images[image.attribute("id").as_string()] = std::move(entry);
        }
    }
}

// Null for an unknown id. Map entries do not move, so the pointer survives further loading, though
// a repeated id overwrites what it points to.
const SAtlasImage* CAtlasTable::Find(const std::string& id) const
{
    auto it = images.find(id);
    return it == images.end() ? nullptr : &it->second;
}

} // namespace Xal
