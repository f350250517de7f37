#pragma once

#include "Engine/scene/WindowObject.h"

#include <memory>
#include <string>

namespace game {

// A window built from one screen file; it keeps the name its creator gave it (the owner
// tells its windows apart by name) and deletes itself once hidden.
class CMenuWindow : public Xal::CWindowObject {
public:
    CMenuWindow(std::string name, std::string screenPath);
    // Loads the screen file.
    void BuildWindow() override;
    const std::string& ScreenPath() const { return screen; }

private:
    std::string screen;
};

// Creates a window of type T named name, builds it, shows it and attaches it to owner.
template <typename T, typename... Args>
T* OpenWindow(Xal::CBaseObject* owner, const std::string& name, Args&&... args)
{
    if (!owner) return nullptr;
    auto window = std::make_unique<T>(name, std::forward<Args>(args)...);
    T* made = window.get();
    made->BuildWindow();
    made->Show();
    owner->AddChild(std::move(window));
    return made;
}

// A child found by name anywhere below parent, of the wanted kind; none otherwise.
template <typename T>
T* FindChild(const Xal::CBaseObject* parent, const std::string& name)
{
    return parent ? dynamic_cast<T*>(parent->GetChild(name, true)) : nullptr;
}

// The localised text of key.
const std::u16string& Text(const std::string& key);

} // namespace game
