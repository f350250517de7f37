#pragma once

#include "Engine/scene/BaseObject.h"

#include <functional>
#include <string>
#include <vector>

namespace Xal {

class CGraphicsObject;

// A push button with four pictures (normal, over, clicked, disabled). A press and a
// release inside it play its sound and call the click handler; a release over a disabled
// button tells the parent "disabled_click".
class CButtonObject : public CBaseObject {
public:
    enum State { Normal = 1, Over = 2, Pressed = 3, Disabled = 4 };
    using ClickHandler = std::function<void(void* userData, CButtonObject* button)>;

    explicit CButtonObject(std::string name = "UnnamedObject");

    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    int Update() override { return 0; }
    void OnDisabledChanged() override;
    void LoadAttributes(const pugi::xml_node& element) override;
    virtual void LoadStateImagesBySuffix(const std::string& baseName);
    virtual void LoadStateImagesFromFolder(const std::string& folder);
    virtual const ClickHandler& GetClickHandler() const { return clickHandler; }
    virtual void SetClickHandler(void* userData, ClickHandler handler);

    void SetState(int newState);
    int GetState() const { return state; }
    void SetOnlyText(bool on) { onlyText = on; }

private:
    void LoadImages(const std::string& texture);
    bool MouseInside();

    ClickHandler clickHandler;
    void* userData = nullptr;
    std::vector<CGraphicsObject*> images; // normal, over, clicked, disabled
    CGraphicsObject* current = nullptr;
    std::string sound = "button_click";
    std::string disabledSound = "button_disabled_click";
    int state = 0;
    bool onlyText = false;
};

// Plays a sound by name when the sound manager knows it.
void PlayKnownSound(const std::string& name);

} // namespace Xal
