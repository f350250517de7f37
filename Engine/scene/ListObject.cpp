/*
 * Builds rows by replacing keys in a stored template text and parsing the result, then stacks them
 * in one container that moves up and down as a whole. Rows listed in the screen file are kept
 * aside while attributes load and built once that container exists. Dragging, flinging, the wheel
 * and the slider all end in the same scroll setter, which clamps the offset, then refreshes the
 * thumb and the visibility of rows. The scroll offset is the container's own y: 0 at the top,
 * negative further down.
 */
#include "Engine/scene/ListObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/LoadBudget.h"
#include "Engine/scene/SliderObject.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

namespace Xal {

namespace {

// Replaces every occurrence of key, left to right, in one pass. False, with text as it was,
// when the result would be longer than limit.
bool ReplaceAll(std::string& text, const std::string& key, const std::string& value, size_t limit)
{
    // An empty key matches everywhere without moving the search on, so the loops below would not
    // end.
    if (key.empty()) return true;
    size_t count = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) ++count;
    if (count == 0) return true;
    const size_t kept = text.size() - count * key.size();
    // Dividing the room left avoids overflow in count * value.size(). For "$a-$a" with key "$a", a
    // 5-byte value and limit 10, kept is 1 and 9 / 5 allows one replacement, so two are refused.
    // Text already past the limit leaves room 0.
    if (value.size() > 0 && count > (limit - std::min(limit, kept)) / value.size()) return false;
    std::string replaced;
    replaced.reserve(kept + count * value.size());
    size_t from = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        replaced.append(text, from, at - from).append(value);
        from = at + key.size();
    }
    replaced.append(text, from, std::string::npos);
    text = std::move(replaced);
    return true;
}

} // namespace

CListObject::CListObject(std::string objectName) : CBaseObject(std::move(objectName)) {}

void CListObject::LoadAttributes(const pugi::xml_node& element)
{
    const pugi::xml_node itemTemplate = element.child("template");
    if (!itemTemplate) {
        Info("No 'template' in list: %s", name.c_str());
    } else {
        elementHeight = Attr::Int(itemTemplate, "elementHeight");
        SetSizeF(Attr::Float(itemTemplate, "width"), Attr::Float(itemTemplate, "height"), 0.0f);
        std::ostringstream text;
        itemTemplate.print(text, "", pugi::format_raw);
        templateText = text.str();
        // Whole rows only: a height of 100 with a pitch of 30 gives 3. A pitch of zero or less
        // gives 0 instead of dividing by it.
        visibleRows = elementHeight > 0 ? Attr::TruncateToInt(size.y) / elementHeight : 0;
    }
    // Rows a screen lists itself: every attribute of an "item" element replaces "$" + its
    // name in the template. A "#" value is a text key, looked up in the language in use.
    initialRows.clear();
    for (pugi::xml_node row : element.children("item")) {
        std::pair<std::vector<std::string>, std::vector<std::string>> keysValues;
        for (pugi::xml_attribute attribute : row.attributes()) {
            keysValues.first.push_back(std::string("$") + attribute.name());
            std::string value = attribute.value();
            if (!value.empty() && value[0] == '#' && HasEngine())
                value = Utf16ToUtf8(GetEngine().localization.GetText(value.substr(1)));
            keysValues.second.push_back(std::move(value));
        }
        initialRows.push_back(std::move(keysValues));
    }
    auto highlight = std::make_unique<CContainerObject>("ListItemsSelector");
    if (const pugi::xml_node description = element.child("selector")) highlight->LoadFromXML(description, nullptr);
    highlight->SetId("ListItemsSelector");
    // Held as a bare pointer until OnLoaded puts it into the items container.
    selector = highlight.release();
}

void CListObject::OnLoaded()
{
    auto container = std::make_unique<CContainerObject>("ListItemsContainer");
    container->SetSize(size);
    items = container.get();
    AddChild(std::move(container));
    if (selector) {
        selector->SetVisible(false);
        items->AddChild(selector);
    }
    scrollBar = dynamic_cast<CSliderObject*>(GetChild("slider", false));
    SyncThumb();
    // Must follow the creation of items, without which AddItem returns at once.
    for (const auto& [keys, values] : initialRows) AddItem(keys, values);
    initialRows.clear();
}

void CListObject::AddItem(const std::vector<std::string>& keys, const std::vector<std::string>& values)
{
    if (!items || templateText.empty()) return;
    const CLoadScope load;
    if (!WithinLoadBudget(name)) return;
    std::string text = templateText;
    // Pairs are applied in order to the result of the earlier ones, and surplus keys or values are
    // ignored. A key that begins another must come after it: "$id" first would also replace the
    // start of "$id2".
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (!ReplaceAll(text, keys[i], values[i], kMaxRowBytes)) {
            Info("List %s: a row grows past %zu bytes as its keys are replaced; the row is left out", name.c_str(),
                 kMaxRowBytes);
            return;
        }
    pugi::xml_document document;
    if (!document.load_string(text.c_str())) {
        Info("List %s: the item template is not valid XML after replacing its keys", name.c_str());
        return;
    }
    auto item = std::make_unique<CContainerObject>("ListItem");
    item->LoadFromXML(document.document_element(), nullptr);
    // ShowVisibleRows recognises rows by this id.
    item->SetId("ListItem");
    // A row is one pitch high (the template's own size is the list's).
    item->SetSizeF(size.x, float(elementHeight), 0.0f);
    item->SetAnchor(HS_UL);
    item->SetHotSpot(HS_UL);
    item->SetPositionF(0.0f, float(itemCount) * float(elementHeight), 0.0f);
    items->AddChild(std::move(item));
    ++itemCount;
    // This equals rows * pitch - list height, floored at 0 for a list that fits: 10 rows of 30 in
    // a height of 100 give 270 - 70 = 200. SyncThumb reads it, so it is set first.
    maxScroll = std::max(0.0f, float(elementHeight) * float(itemCount - 1) - (size.y - float(elementHeight)));
    SyncThumb();
    ShowVisibleRows();
}

void CListObject::Clear()
{
    if (!items) return;
    for (size_t i = items->ChildCount(); i-- > 0;) {
        CBaseObject* child = items->ChildAt(i);
        // Everything in the container goes except the highlight, including objects an owner added
        // there.
        if (child != selector) child->Destroy();
    }
    itemCount = 0;
    // Zeroed before SetScroll, whose clamp and thumb length depend on it.
    maxScroll = 0.0f;
    SetScroll(0.0f);
    if (selector) selector->SetVisible(false);
}

float CListObject::GetScroll() const { return items ? items->GetPosition().y : 0.0f; }

void CListObject::SetScroll(float y)
{
    if (!items) return;
    // The clamp needs maxScroll to be zero or more, which AddItem and Clear both ensure.
    items->SetPositionF(0.0f, std::clamp(y, -maxScroll, 0.0f), 0.0f);
    SyncThumb();
    ShowVisibleRows();
}

void CListObject::SyncThumb()
{
    if (!scrollBar || !scrollBar->GetThumb()) return;
    CBaseObject* thumb = scrollBar->GetThumb();
    // The thumb's length shows how much of the list is in view; it travels inside the bar
    // (a long thumb centred on the bar's ends would stick out of it).
    const float bar = scrollBar->GetSize().x;
    // View squared over content height. With height 100, maxScroll 200 and a bar of 150, length is
    // 33.3 and inBar 50, a third of the bar. At scroll -50 the fraction is 0.25 and the thumb's x
    // is -50 + 25 = -25, so x runs from -50 to 50.
    const float length = size.y + maxScroll > 0.0f ? size.y * size.y / (size.y + maxScroll) : size.y;
    const float inBar = std::min(bar, length * bar / std::max(1.0f, size.y));
    if (thumb->GetSize().x > 0.0f && bar > 0.0f) thumb->SetScaleF(inBar / thumb->GetSize().x, 1.0f, 1.0f);
    const float fraction = maxScroll > 0.0f ? -GetScroll() / maxScroll : 0.0f;
    thumb->SetPositionF(-(bar - inBar) * 0.5f + fraction * (bar - inBar), thumb->GetPosition().y, 0.0f);
}

void CListObject::ShowVisibleRows()
{
    if (!items) return;
    const float scroll = GetScroll();
    for (size_t i = 0; i < items->ChildCount(); ++i) {
        CBaseObject* row = items->ChildAt(i);
        // Only the rows made here: whatever an owner adds among them keeps its own visibility.
        if (row == selector || row->GetId() != "ListItem") continue;
        // A row shows only when it fits whole, give or take half a unit. With height 100, pitch 30
        // and scroll -10, the row at 0 is hidden, those at 30 and 60 show, and the one at 90 would
        // end at 110 and is hidden.
        const float top = row->GetPosition().y + scroll;
        row->SetVisible(top >= -0.5f && top + float(elementHeight) <= size.y + 0.5f);
    }
    // The visible flag records that a row is selected, so scrolling out of the box changes only
    // the colour; clearing the flag would keep the highlight from returning.
    if (selector && selector->IsVisible()) {
        const float top = selector->GetPosition().y + scroll;
        selector->SetColor(Color(top >= -0.5f && top + float(elementHeight) <= size.y + 0.5f ? 255 : 0, 255, 255, 255));
    }
}

void CListObject::DispatchEvent(Event event, CBaseObject* sender)
{
    // Only direct children of the container move the highlight, and the event still goes on to the
    // parent.
    if (event.type == Event::MouseUp && sender && items && sender->GetParent() == items && sender != selector) {
        if (selector) {
            selector->SetAnchor(HS_UL);
            selector->SetHotSpot(HS_UL);
            selector->SetPosition(sender->GetPosition());
            selector->SetVisible(true);
            ShowVisibleRows();
        }
    } else if (event.type == Event::SliderMoved && sender == scrollBar && event.data) {
        // The data must point to a float, the fraction scrolled: 0.25 with maxScroll 200 gives
        // -50. This event stops here.
        SetScroll(-*static_cast<float*>(event.data) * maxScroll);
        return;
    }
    if (parent) parent->DispatchEvent(std::move(event), sender);
}

bool CListObject::MouseInside() { return HasEngine() && IsContains(GetEngine().input.mouse); }

int CListObject::OnMouseDown(int button)
{
    const int result = CBaseObject::OnMouseDown(button);
    // The base call comes first so the slider can claim the press; the list then starts no drag of
    // its own.
    if (scrollBar && scrollBar->IsDragging()) return result;
    if (result != InputResult::Ignored && MouseInside() && HasEngine()) {
        dragging = true;
        pressY = GetEngine().input.mouse.y;
        pressItemsY = GetScroll();
        pressTime = GetEngine().totalTime;
        flingSpeed = 0.0f;
    }
    return result;
}

int CListObject::OnMouseMove()
{
    const int result = CBaseObject::OnMouseMove();
    if (dragging && HasEngine()) {
        const float scale = GetWorldTransform().scale.y != 0.0f ? GetWorldTransform().scale.y : 1.0f;
        // Measured from the press, not the last move, so returning the pointer restores the offset
        // even after hitting an end. Dividing by the world scale turns 40 units of mouse travel
        // into 20 at scale 2.
        SetScroll(pressItemsY + (GetEngine().input.mouse.y - pressY) / scale);
    }
    return result;
}

int CListObject::OnMouseUp(int button)
{
    const int result = CBaseObject::OnMouseUp(button);
    if (!dragging || !HasEngine()) return result;
    dragging = false;
    const float delta = GetScroll() - pressItemsY;
    if (std::abs(delta) <= kFlingDistance) return result;
    // The floor prevents division by zero. A delta of 100 over 0.5 gives a speed of 200 * 0.15 =
    // 30, which the decay of 50 per second ends in 0.6 seconds.
    const double held = std::max(GetEngine().totalTime - pressTime, 0.001);
    flingSpeed = float(delta / held * 3.0 * 0.05);
    return InputResult::Handled;
}

int CListObject::Draw()
{
    if (HasEngine() && items) {
        CEngine& engine = GetEngine();
        float wheel = 0.0f;
        if (MouseInside()) {
            wheel = engine.input.wheel;
            // Uses up the wheel so nothing that reads it later scrolls too.
            engine.input.wheel = 0.0f;
            if (wheel != 0.0f) flingSpeed = 0.0f;
        }
        const float dt = float(engine.frameDelta);
        const float decay = kFlingDecay * dt;
        // Slows towards zero from either side, stopping there instead of reversing.
        flingSpeed = flingSpeed > 0.0f ? std::max(0.0f, flingSpeed - decay) : std::min(0.0f, flingSpeed + decay);
        if (flingSpeed != 0.0f || wheel != 0.0f) SetScroll(GetScroll() + flingSpeed * dt + wheel * kWheelFactor);
    }
    return CBaseObject::Draw();
}

} // namespace Xal
