#pragma once

#include "Engine/actions/BaseAction.h"

#include <functional>
#include <memory>
#include <string>

namespace Xal {

// Calls program code at Start: a member function of an object (kind 0) or a function with
// two arguments (kind 1). Cannot be built from XML.
class CCallbackAction : public CBaseAction {
public:
    template <typename T>
    CCallbackAction(T* object, void (T::*member)()) : kind(0)
    {
        if (object && member) call = [object, member] { (object->*member)(); };
    }
    CCallbackAction(void (*function)(void*, void*), void* a, void* b) : kind(1)
    {
        if (function) call = [function, a, b] { function(a, b); };
    }
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;

    int kind = 0;

private:
    std::function<void()> call;
};

// Calls a script function at Start, in protected mode; an error is printed and the queue
// goes on. The script layer installs the invoker that calls a function by its registry
// reference.
class CCallbackLUAAction : public CBaseAction {
public:
    // Calls the function; false with the error text when it raised an error.
    using Invoker = std::function<bool(int reference, std::string& error)>;
    static Invoker invoker;

    explicit CCallbackLUAAction(int reference = -1) : reference(reference) {}
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;

    int reference = -1;
    // Whatever keeps the referenced function alive for as long as the action lives.
    std::shared_ptr<void> keeper;
};

} // namespace Xal
