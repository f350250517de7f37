#pragma once

#include "Engine/files/Resource.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Xal {

class IFileSystem;

// Path -> one shared resource. Get counts up, Release counts down, Collect frees what
// nobody holds. Safe to call from the loader thread and the main thread at once.
class CResourceManager {
public:
    using Resolver = std::function<std::string(const std::string&)>;
    using Creator = std::function<std::unique_ptr<IResource>()>;

    CResourceManager(IFileSystem& files, Resolver resolve);
    ~CResourceManager();

    IResource* Get(const std::string& path);
    void Release(IResource* resource);
    // One more holder of a resource already had (under the same lock as Get and Release).
    void AddRef(IResource* resource);
    void Collect();
    void Report() const;

    // The kind for an extension (exact, case-sensitive); later kinds replace earlier ones.
    void RegisterKind(const std::string& extension, Creator creator);
    size_t Count() const;
    // Visits every resource held (under the lock: visit must not call the manager).
    void ForEach(const std::function<void(const IResource&)>& visit) const;
    // Visits every resource loaded (not those still loading), under the lock likewise.
    void ForEachLoaded(const std::function<void(IResource&)>& visit);

private:
    struct SSlot {
        std::unique_ptr<IResource> resource;
        bool loading = false;
    };

    IFileSystem& files;
    Resolver resolve;
    std::map<std::string, Creator> kinds;
    std::map<std::string, SSlot> resources;
    mutable std::mutex lock;
    std::condition_variable loaded;
};

// Holds one XML document for the life of a scope and gives it back on exit.
class CXmlDocumentHandle {
public:
    CXmlDocumentHandle(CResourceManager& manager, const std::string& path);
    // Uses the engine's resource manager.
    explicit CXmlDocumentHandle(const std::string& path);
    ~CXmlDocumentHandle();
    CXmlDocumentHandle(const CXmlDocumentHandle&) = delete;
    CXmlDocumentHandle& operator=(const CXmlDocumentHandle&) = delete;

    pugi::xml_document* Document() const;

private:
    CResourceManager* manager;
    IResource* resource;
};

} // namespace Xal
