/*
 * Shares loaded files between holders: a path is resolved to a key, and the slot under that key
 * keeps one resource and its count of holders. One mutex guards the kinds, the slots and the
 * counts, but loading and destruction run outside it, with a loading flag protecting the slot
 * meanwhile. Releasing a resource frees nothing; it stays cached until a collection finds it with
 * no holders. The XML handle at the end ties one such hold to a scope.
 */
#include "Engine/files/ResourceManager.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/files/FileSystem.h"
#include "Engine/render/TextureResource.h"

#include <algorithm>
#include <pugixml.hpp>
#include <tuple>
#include <vector>

namespace Xal {

namespace {

// Takes the text after the last dot with its case unchanged: "img/a.PNG" gives "PNG", which does
// not match the "png" kind, and a path without a dot gives an empty string.
std::string ExtensionOf(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

bool IsTextureExtension(const std::string& extension)
{
    return extension == "png" || extension == "jpg" || extension == "bmp";
}

} // namespace

CResourceManager::CResourceManager(IFileSystem& fileSystem, Resolver resolver)
    : files(fileSystem), resolve(std::move(resolver))
{
    // An empty std::function throws when called, so a missing resolver becomes one that returns
    // the path as it is.
    if (!resolve) resolve = [](const std::string& path) { return path; };
    RegisterKind("xml", [] { return std::make_unique<CXMLResource>(); });
    RegisterKind("ogg", [] { return std::make_unique<COGGResource>(); });
    for (const char* image : {"png", "jpg", "bmp"})
        RegisterKind(image, [] { return std::make_unique<CTextureResource>(); });
}

CResourceManager::~CResourceManager() = default;

void CResourceManager::RegisterKind(const std::string& extension, Creator creator)
{
    std::lock_guard guard(lock);
    kinds[extension] = std::move(creator);
}

// Returns the resource with one more reference, which the caller gives back through Release. Null
// means that no kind is registered for the extension. A failed load still returns its object, and
// the slot stays, so later calls get the same object without another try until Collect removes it.
IResource* CResourceManager::Get(const std::string& path)
{
    const std::string key = resolve(path);
    std::unique_lock guard(lock);
    for (;;) {
        auto it = resources.find(key);
        if (it == resources.end()) break;
        if (!it->second.loading) {
            it->second.resource->refs += 1;
            return it->second.resource.get();
        }
        // Another thread is loading this path right now: wait for it, never load twice.
        // The entry is looked up again afterwards, as a collection may have run meanwhile.
        loaded.wait(guard);
    }
    // The kind follows the path as the caller wrote it, while the slot and the load use the
    // resolved key.
    auto kind = kinds.find(ExtensionOf(path));
    if (kind == kinds.end()) {
        guard.unlock();
        Info("Error: resouce type don't registered - %s", path.c_str());
        return nullptr;
    }
    // The creator runs under the lock, which is not recursive, so it must not call the manager.
    std::unique_ptr<IResource> created = kind->second();
    IResource* resource = created.get();
    resource->name = key;
    resource->path = key;
    // References to std::map elements survive insertions and removals of other elements, so slot
    // stays valid while the lock is dropped for the load.
    SSlot& slot = resources[key];
    slot.resource = std::move(created);
    slot.loading = true;
    guard.unlock();

    // The load runs outside the lock so that other paths are served meanwhile; a slot
    // marked loading is neither handed out nor collected.
    const bool ok = resource->Load(files, key);
    // An XML file that was read but does not parse has said so itself; it is not missing.
    const bool reportedByKind = resource->size > 0 && dynamic_cast<CXMLResource*>(resource);
    if (!ok && !reportedByKind) Info("Error: no such file - %s", path.c_str());

    // The flag is cleared and the reference counted under one lock, so Collect cannot see the
    // finished resource with zero holders in between. All waiters are woken because one condition
    // variable serves every path; those waiting for another key go back to sleep.
    guard.lock();
    slot.loading = false;
    resource->refs += 1;
    loaded.notify_all();
    return resource;
}

void CResourceManager::AddRef(IResource* resource)
{
    if (!resource) return;
    std::lock_guard guard(lock);
    resource->refs += 1;
}

void CResourceManager::Release(IResource* resource)
{
    if (!resource) return;
    std::lock_guard guard(lock);
    resource->refs -= 1;
    // A release too many is clamped to zero; a negative count would make the next Get bring it
    // only back to zero and leave a held resource open to collection.
    if (resource->refs < 0) {
        resource->refs = 0;
        Info("%s - something try to unsubscribe unused resource!", resource->name.c_str());
    }
}

void CResourceManager::Collect()
{
    // Ownership moves here under the lock, so no Get can find a resource that is about to be
    // destroyed, and the destructors do not hold up other threads.
    std::vector<std::unique_ptr<IResource>> unused;
    {
        std::lock_guard guard(lock);
        for (auto it = resources.begin(); it != resources.end();) {
            if (!it->second.loading && it->second.resource->refs == 0) {
                unused.push_back(std::move(it->second.resource));
                it = resources.erase(it);
            } else {
                ++it;
            }
        }
    }
    unused.clear(); // destroyed one by one, outside the lock
}

void CResourceManager::Report() const
{
    // Figures are copied under the lock, so sorting and printing do not block loads.
    std::vector<std::tuple<int, std::string, int>> records;
    {
        std::lock_guard guard(lock);
        for (const auto& [key, slot] : resources) {
            const IResource& resource = *slot.resource;
            int kb = static_cast<int>(resource.size / 1024);
            // Images count by their decoded size; the kind follows the name's extension.
            const auto* texture = dynamic_cast<const CTextureResource*>(&resource);
            // Four bytes a pixel: 512 by 256 counts as 512kb. The product is widened to 64 bits
            // before it is multiplied.
            if (texture && IsTextureExtension(ExtensionOf(resource.name)))
                kb = static_cast<int>(int64_t(texture->width) * texture->height * 4 / 1024);
            records.emplace_back(kb, resource.name, resource.refs);
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    long long total = 0;
    for (const auto& [kb, name, refs] : records) {
        Info("Resource: %s.", name.c_str());
        Info("Size: %dkb. Refs: %d", kb, refs);
        total += kb;
    }
    Info("-------------------------------------------");
    Info("Total size: %gmb", static_cast<double>(total) / 1024.0);
}

size_t CResourceManager::Count() const
{
    std::lock_guard guard(lock);
    return resources.size();
}

void CResourceManager::ForEach(const std::function<void(const IResource&)>& visit) const
{
    std::lock_guard guard(lock);
    for (const auto& [key, slot] : resources)
        if (slot.resource) visit(*slot.resource);
}

void CResourceManager::ForEachLoaded(const std::function<void(IResource&)>& visit)
{
    std::lock_guard guard(lock);
    for (auto& [key, slot] : resources)
        if (slot.resource && !slot.loading) visit(*slot.resource);
}

CXmlDocumentHandle::CXmlDocumentHandle(CResourceManager& owner, const std::string& path)
    : manager(&owner), resource(owner.Get(path))
{
}

CXmlDocumentHandle::CXmlDocumentHandle(const std::string& path)
    : CXmlDocumentHandle(*GetEngine().resources, path)
{
}

// The manager must outlive the handle, as the reference goes back through the stored pointer.
CXmlDocumentHandle::~CXmlDocumentHandle()
{
    if (resource) manager->Release(resource);
}

// Null when Get gave nothing or the resource is of another kind. The pointer is good while the
// handle lives.
pugi::xml_document* CXmlDocumentHandle::Document() const
{
    auto* xml = dynamic_cast<CXMLResource*>(resource);
    return xml ? &xml->Document() : nullptr;
}

} // namespace Xal
