#include "Engine/scene/WindowObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/XmlAttributes.h"

#include <algorithm>

namespace Xal {

namespace {
// The dimming covers 1366 x 768 units around the centre: wider than the design width, so
// it also covers the extra width a wide window shows.
constexpr float kDimHalfWidth = 683.0f;
constexpr float kDimHalfHeight = 384.0f;
} // namespace

CWindowObject::CWindowObject(std::string objectName) : CBaseObject(std::move(objectName)) {}

CWindowObject::~CWindowObject() { CancelTransition(); }

void CWindowObject::LoadAttributes(const pugi::xml_node& element)
{
    modal = Attr::Bool(element, "modal");
    darker = Attr::Bool(element, "darker");
    // A window starts hidden.
    SetScaleF(0.0f, 0.0f, 1.0f);
    disabled = true;
    visible = false;
}

int CWindowObject::OnMouseMove() { return Blocking(CBaseObject::OnMouseMove()); }
int CWindowObject::OnMouseDown(int button) { return Blocking(CBaseObject::OnMouseDown(button)); }
int CWindowObject::OnMouseUp(int button) { return Blocking(CBaseObject::OnMouseUp(button)); }

int CWindowObject::Update() { return Blocking(CBaseObject::Update()); }

void CWindowObject::CancelTransition()
{
    if (!HasEngine()) return;
    for (int& id : tweenIds)
        if (id >= 0) GetEngine().tweens.Cancel(id);
}

void CWindowObject::StartTransition(float scale, float alpha, float dark, TweenCallback whenDone)
{
    CancelTransition();
    if (!HasEngine()) {
        // No frame loop to run tweens: jump to the end.
        SetScaleF(scale, scale, 1.0f);
        Color c = ownColor;
        c.argb = (c.argb & 0x00FFFFFFu) | (uint32_t(alpha) << 24);
        SetColor(c, true);
        darkness = dark;
        if (whenDone) whenDone(this);
        return;
    }
    CTweenManager& tweens = GetEngine().tweens;
    // The completion forgets the ids first: the tweens are gone once it runs.
    tweenIds[0] = tweens.ScaleTo(this, scale, scale, kTransitionSeconds, 0.0f, [this, whenDone](void* data) {
        tweenIds = {-1, -1, -1};
        if (whenDone) whenDone(data);
    });
    tweenIds[1] = tweens.FadeTo(this, alpha, kTransitionSeconds, 0.0f);
    tweenIds[2] = tweens.FloatTo(&darkness, dark, kTransitionSeconds, 0.0f);
}

void CWindowObject::Show()
{
    BringForward();
    OnShowStart();
    SetDisabled(false);
    visible = true;
    SetColor(Color(0, 255, 255, 255), true);
    StartTransition(1.0f, 255.0f, kMaxDarkness, [this](void*) { OnShown(); });
}

void CWindowObject::Hide()
{
    OnHideStart();
    SetDisabled(true);
    StartTransition(1.2f, 0.0f, 0.0f, [this](void*) {
        OnHidden();
        visible = false;
        SetDisabled(true);
        // Only a window in the tree is destroyed: its parent deletes it after this pass.
        if (destroyOnHide && parent) Destroy();
    });
}

void CWindowObject::DrawDimming()
{
    if (!HasEngine()) return;
    CRender& render = GetEngine().render;
    const uint32_t alpha = uint32_t(std::clamp(darkness, 0.0f, kMaxDarkness));
    SetRectangle(dimming, -kDimHalfWidth, -kDimHalfHeight, kDimHalfWidth, kDimHalfHeight, render.FlipY(), alpha << 24);
    render.SetBlendMode(CRender::kBlendNormal);
    render.DrawMesh(nullptr, dimming);
}

int CWindowObject::Draw()
{
    if (!visible) return 1;
    if (darker) DrawDimming();
    return CBaseObject::Draw();
}

} // namespace Xal
