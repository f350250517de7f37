#pragma once

#include <memory>

namespace Xal {

// A pointer to a scene object kept by something that does not own it (a scene's layers, a
// level's workers): it reads as null once the object is deleted, so a script that removes
// the object leaves a null, not a dangling pointer. T is a CBaseObject or derived from one.
template <typename T>
class CObjectRef {
public:
    CObjectRef() = default;
    CObjectRef(T* object) : object(object), alive(object ? object->LifeSignal().Watch() : nullptr) {}

    T* Get() const { return alive && *alive ? object : nullptr; }
    // Whether it pointed at an object that has since been deleted.
    bool Expired() const { return alive && !*alive; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    T* object = nullptr;
    std::shared_ptr<const bool> alive;
};

} // namespace Xal
