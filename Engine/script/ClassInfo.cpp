/*
 * Gives native classes ids hashed from their readable names, keeps one record per id, and walks
 * the base lists in those records to convert pointers or test descent.
 */
#include "Engine/script/ClassInfo.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Xal::Script {

std::string DescriptiveName(const std::type_info& type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The name is copied before the malloc'ed buffer is freed; if demangling fails, the raw name
    // is used.
    std::string name = (status == 0 && readable) ? readable : type.name();
    std::free(readable);
    return name;
}

ClassId MakeClassId(const std::string& descriptiveName)
{
    ClassId hash = 14695981039346656037ull; // FNV-1a
    for (const unsigned char c : descriptiveName) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

SClassInfo& CClassRegistry::Declare(ClassId id, const std::string& nativeName)
{
    // Records are held by pointer, so references handed out earlier survive a rehash of the map. A
    // later call with the same id ignores nativeName.
    auto& slot = classes[id];
    if (!slot) {
        slot = std::make_unique<SClassInfo>();
        slot->id = id;
        slot->nativeName = nativeName;
        order.push_back(slot.get());
    }
    return *slot;
}

const SClassInfo* CClassRegistry::Find(ClassId id) const
{
    const auto it = classes.find(id);
    return it == classes.end() ? nullptr : it->second.get();
}

const SClassInfo* CClassRegistry::FindByName(const std::string& name) const
{
    for (const SClassInfo* info : order)
        if (info->name == name) return info;
    return nullptr;
}

void* ConvertTo(void* object, const SClassInfo& from, ClassId to)
{
    if (from.id == to) return object;
    // Depth first, first match wins. Each step goes through toBase because a base part may lie at
    // another address than the whole object.
    for (const SBaseClass& base : from.bases)
        if (void* converted = ConvertTo(base.toBase(object), *base.info, to)) return converted;
    return nullptr;
}

bool Derives(const SClassInfo& from, ClassId to)
{
    if (from.id == to) return true;
    // The same walk as ConvertTo, but needing no object.
    for (const SBaseClass& base : from.bases)
        if (Derives(*base.info, to)) return true;
    return false;
}

} // namespace Xal::Script
