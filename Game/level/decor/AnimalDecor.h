#pragma once

#include "Engine/scene/BaseObject.h"

#include <string>

namespace Xal {
class CAnimatedObject;
}

namespace velkar {

// A hidden animal of a level's art: it idles ("Stay") until the player clicks it, then
// greets ("Hello") and is added to the animals the profile has found in its mode.
class CAnimalDecor : public Xal::CBaseObject {
public:
    explicit CAnimalDecor(std::string name = "UnnamedObject");

    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    void LoadAttributes(const pugi::xml_node& element) override;

    // Sets the animal up; an id without frames is reported and shows the placeholder.
    void SetAnimal(const std::string& id);
    const std::string& GetAnimal() const { return animal; }
    Xal::CAnimatedObject* Stay() const { return stay; }
    Xal::CAnimatedObject* Hello() const { return hello; }

    void OnChildRemoved(Xal::CBaseObject* child) override;

private:
    void Greet();
    void BackToStay();

    std::string animal;
    Xal::CAnimatedObject* stay = nullptr;  // owned as a child
    Xal::CAnimatedObject* hello = nullptr; // owned as a child
    bool known = false;
};

} // namespace velkar
