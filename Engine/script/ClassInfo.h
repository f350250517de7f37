#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

struct lua_State;

namespace Xal::Script {

using ClassId = uint64_t;

// The readable name of a native type ("Xal::CBaseObject").
std::string DescriptiveName(const std::type_info& type);
// A stable number for a type, computed from its descriptive name.
ClassId MakeClassId(const std::string& descriptiveName);

template <typename T>
ClassId ClassIdOf()
{
    static const ClassId id = MakeClassId(DescriptiveName(typeid(T)));
    return id;
}

template <typename T>
const std::string& NativeNameOf()
{
    static const std::string name = DescriptiveName(typeid(T));
    return name;
}

struct SClassInfo;

// One base class and how to turn a pointer of the derived class into one of the base.
struct SBaseClass {
    const SClassInfo* info = nullptr;
    void* (*toBase)(void*) = nullptr;
};

// A data member seen from scripts as h.name.
struct SProperty {
    std::function<void(lua_State*, void*)> get;        // pushes the value
    std::function<void(lua_State*, void*, int)> set;   // reads the value at a stack index
};

// One constructor: its argument count, whether the values on the stack suit it, and the
// maker that reads them (starting at stack index first) and returns a new object.
struct SConstructor {
    static constexpr int kAnyCount = -1;
    int arity = 0;
    std::function<bool(lua_State*, int first)> fits;
    std::function<void*(lua_State*, int first)> make;
};

// What the class description shows for one function: its kind and argument types.
struct SFunctionInfo {
    using Arguments = std::vector<std::pair<std::string, std::string>>; // native type, kind
    std::string name;
    std::string kind;
    Arguments arguments;
};

struct SClassInfo {
    ClassId id = 0;
    std::string name;        // script name; empty while only named as someone's base
    std::string nativeName;
    std::vector<SBaseClass> bases;
    std::vector<SConstructor> constructors;
    std::map<std::string, SProperty> properties;
    std::vector<SFunctionInfo> functions;
    bool (*equal)(void*, void*) = nullptr;
    void* (*copy)(const void*) = nullptr;
    void (*destroy)(void*) = nullptr;
    std::shared_ptr<const bool> (*watch)(void*) = nullptr;
    size_t instanceSize = 0;
    int metatableRef = -2;   // the class metatable in the Lua registry (LUA_NOREF until registered)
    int classTableRef = -2;

    bool IsRegistered() const { return !name.empty(); }
};

// Every class known to one Lua state.
class CClassRegistry {
public:
    // The class of this id, made empty on its first mention.
    SClassInfo& Declare(ClassId id, const std::string& nativeName);
    const SClassInfo* Find(ClassId id) const;
    const SClassInfo* FindByName(const std::string& name) const;
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& entry : order) visit(*entry);
    }

private:
    std::unordered_map<ClassId, std::unique_ptr<SClassInfo>> classes;
    std::vector<const SClassInfo*> order;
};

// object (of class from) as a pointer of class to, along the base lists; null when the
// classes are unrelated.
void* ConvertTo(void* object, const SClassInfo& from, ClassId to);
bool Derives(const SClassInfo& from, ClassId to);

} // namespace Xal::Script
