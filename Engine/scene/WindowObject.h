#pragma once

#include "Engine/actions/TweenManager.h"
#include "Engine/render/Mesh.h"
#include "Engine/scene/BaseObject.h"

#include <array>

namespace Xal {

// A window: starts hidden, grows and fades in when shown, shrinks away when hidden. A
// modal window takes every mouse call and update that reaches it, so nothing below it or
// after it reacts while it is shown; a darker window dims the screen behind it.
class CWindowObject : public CBaseObject {
public:
    // Show and hide take this long.
    static constexpr float kTransitionSeconds = 0.15f;
    // Opacity of the dimming layer at full darkness, out of 255.
    static constexpr float kMaxDarkness = 100.0f;

    explicit CWindowObject(std::string name = "UnnamedObject");
    // Cancels the window's running tweens: they point at it.
    ~CWindowObject() override;

    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    int Update() override;
    int Draw() override;
    void LoadAttributes(const pugi::xml_node& element) override;
    virtual void BuildWindow() {}
    virtual void OnShowStart() {}
    virtual void OnHideStart() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual bool GetDestroyOnHide() const { return destroyOnHide; }
    virtual void SetDestroyOnHide(bool on) { destroyOnHide = on; }

    void Show();
    void Hide();
    void SetModal(bool on) { modal = on; }
    bool IsModal() const { return modal; }
    void SetDarker(bool on) { darker = on; }
    float GetDarkness() const { return darkness; }

private:
    int Blocking(int result) const { return result == InputResult::NotHandled && modal ? InputResult::Handled : result; }
    // Starts the scale, alpha and darkness tweens (the scale one completes the transition),
    // replacing any that still run.
    void StartTransition(float scale, float alpha, float dark, TweenCallback whenDone);
    void CancelTransition();
    void DrawDimming();

    bool destroyOnHide = false;
    bool modal = false;
    bool darker = false;
    float darkness = 0.0f;
    std::array<int, 3> tweenIds{-1, -1, -1};
    SMesh dimming;
};

} // namespace Xal
