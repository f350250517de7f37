#pragma once

#include "Engine/scene/ObjectRef.h"
#include "Engine/scene/BaseObject.h"

namespace Xal {

class CGraphicsObject;

// A horizontal slider: a thumb ("button" child) dragged along a track ("back"), with a
// fill picture ("fill") showing the value from 0 to 1. A static slider only shows a value
// (a progress bar).
class CSliderObject : public CBaseObject {
public:
    explicit CSliderObject(std::string name = "UnnamedObject");

    void DispatchEvent(Event event, CBaseObject* sender) override;
    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    void LoadAttributes(const pugi::xml_node& element) override;
    void OnLoaded() override;

    void SetValue(float v);
    float GetValue() const { return value; }
    bool IsStatic() const { return isStatic; }
    bool IsDragging() const { return dragging; }
    CBaseObject* GetThumb() const { return thumb; }

private:
    void MoveThumb(float x);
    void Notify();
    float MouseX() const;
    bool TrackContainsMouse();

    bool dragging = false;
    bool moved = false;
    bool isStatic = false;
    // Parts a script may remove: each reads as null once it is gone.
    CObjectRef<CBaseObject> thumb;
    CObjectRef<CBaseObject> track;
    CObjectRef<CGraphicsObject> fill;
    float value = 0.0f;
    float initialValue = -1.0f; // none
};

} // namespace Xal
