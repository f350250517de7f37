#pragma once

#include "Engine/scene/BaseObject.h"

#include <string>
#include <vector>

namespace Xal {

class CContainerObject;
class CSliderObject;

// A scrolling list of rows made from a template ("template" child element, loaded once per
// row with keys replaced by values), a selection highlight ("selector") that follows the
// clicked row, and a scroll bar (a slider named "slider"). Rows scroll by dragging, by
// flinging and with the wheel; rows outside the list's box are not shown.
class CListObject : public CBaseObject {
public:
    // A release this far (units) from the press ends a drag with a fling.
    static constexpr float kFlingDistance = 5.0f;
    // A fling loses this much speed per second.
    static constexpr float kFlingDecay = 50.0f;
    static constexpr float kWheelFactor = 0.5f;
    // A row's text once its keys are replaced: a value may hold keys replaced after it, so a
    // few hundred bytes of items could grow without end (the game's rows are under 2 KB).
    static constexpr size_t kMaxRowBytes = 256 * 1024;

    explicit CListObject(std::string name = "UnnamedObject");

    void DispatchEvent(Event event, CBaseObject* sender) override;
    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    int Draw() override;
    void LoadAttributes(const pugi::xml_node& element) override;
    void OnLoaded() override;

    void AddItem(const std::vector<std::string>& keys, const std::vector<std::string>& values);
    void Clear();
    size_t ItemCount() const { return itemCount; }
    float GetMaxScroll() const { return maxScroll; }
    float GetScroll() const;
    void SetScroll(float y);
    int GetElementHeight() const { return elementHeight; }
    int GetVisibleRows() const { return visibleRows; }
    CBaseObject* GetSelector() const { return selector; }
    CContainerObject* GetItems() const { return items; }
    CSliderObject* GetScrollBar() const { return scrollBar; }

private:
    bool MouseInside();
    void SyncThumb();
    void ShowVisibleRows();

    std::string templateText;
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> initialRows;
    int elementHeight = 0;
    int visibleRows = 0;
    size_t itemCount = 0;
    float maxScroll = 0.0f;
    CContainerObject* items = nullptr;
    CBaseObject* selector = nullptr;
    CSliderObject* scrollBar = nullptr;

    bool dragging = false;
    float pressY = 0.0f;
    float pressItemsY = 0.0f;
    double pressTime = 0.0;
    float flingSpeed = 0.0f;
};

} // namespace Xal
