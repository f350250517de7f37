#pragma once

#include "Engine/actions/BaseAction.h"

#include <map>
#include <memory>
#include <string>

namespace Xal {

class __abstractActionCreator {
public:
    virtual ~__abstractActionCreator() = default;
    virtual std::unique_ptr<CBaseAction> Create() const = 0;
};

template <typename T>
class __actionCreator final : public __abstractActionCreator {
public:
    std::unique_ptr<CBaseAction> Create() const override { return std::make_unique<T>(); }
};

// Builds actions from XML elements by the element's name.
class CActionFactory {
public:
    // Fills the table with the engine's action names.
    CActionFactory();

    // The first registration of a name wins.
    bool Register(const std::string& name, std::unique_ptr<__abstractActionCreator> creator);
    template <typename T>
    bool Register(const std::string& name)
    {
        return Register(name, std::make_unique<__actionCreator<T>>());
    }
    bool IsRegistered(const std::string& name) const { return creators.count(name) != 0; }

    // The action of the element's name loaded from the element; none when the name is
    // unknown or the element does not load (both reported).
    std::unique_ptr<CBaseAction> Create(const pugi::xml_node& element) const;

private:
    std::map<std::string, std::unique_ptr<__abstractActionCreator>> creators;
};

} // namespace Xal
