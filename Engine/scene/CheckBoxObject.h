/*
 * Declares a toggle control that encodes tick and hover in a single state, changed by the mouse
 * handlers or directly through SetState.
 */
#pragma once

#include "Engine/scene/BaseObject.h"

#include <string>
#include <vector>

namespace Xal {

class CGraphicsObject;

// A check box with five pictures; a click toggles it and tells the parent (events 7 and 8).
class CCheckBoxObject : public CBaseObject {
public:
    // Each value is its picture's index plus one, which leaves 0 for a box that has not been given
    // a state.
    enum State { Unchecked = 1, UncheckedOver = 2, Checked = 3, CheckedOver = 4, Disabled = 5 };

    explicit CCheckBoxObject(std::string name = "UnnamedObject");

    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    void LoadAttributes(const pugi::xml_node& element) override;
    virtual void LoadStateImagesBySuffix(const std::string& baseName);
    virtual void LoadStateImagesFromFolder(const std::string& folder);

    void SetState(int newState);
    int GetState() const { return state; }
    // Hover makes no difference here; Disabled answers false.
    bool IsChecked() const { return state == Checked || state == CheckedOver; }

private:
    bool MouseInside();

    std::vector<CGraphicsObject*> images;
    int state = 0;
};

} // namespace Xal
