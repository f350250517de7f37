/*
 * Keeps a string and a cursor index, and mirrors both in two label children, one showing the text
 * and one standing as the cursor. Every edit, typed or set by code, changes the string and index
 * first, then runs one shared routine that refreshes the labels and tells the parent. Typed
 * characters come from the engine's input state and are taken only while the field has focus.
 * Later uses test the labels for null, so editing works without them.
 */
#include "Engine/scene/InputTextObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/text/LabelObject.h"

#include <algorithm>

namespace Xal {

// Judges a single UTF-16 unit, so the halves of a surrogate pair fall outside these ranges and are
// refused.
bool IsNameCharacter(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    if (c == u' ' || c == u'-' || c == u'\'' || c == 0x2019) return true; // ’ as keyboards type it
    if (c >= 0x00C0 && c <= 0x024F) return c != 0x00D7 && c != 0x00F7;    // accented Latin, not × ÷
    if (c >= 0x0386 && c <= 0x03FF) return c != 0x0387;                   // Greek letters
    return c >= 0x0400 && c <= 0x04FF;                                     // Cyrillic, ё and Ukrainian too
}

CInputTextObject::CInputTextObject(std::string objectName) : CBaseObject(std::move(objectName)) {}

bool CInputTextObject::Accepts(char16_t c) const
{
    return allowed.empty() ? IsNameCharacter(c) : allowed.find(c) != std::u16string::npos;
}

void CInputTextObject::LoadAttributes(const pugi::xml_node& element)
{
    if (Attr::Has(element, "max_length")) maxLength = Attr::Int(element, "max_length");
}

void CInputTextObject::OnLoaded()
{
    background = GetChild("bg", false);
    if (background) {
        label = dynamic_cast<CLabelObject*>(background->GetChild("input_label", false));
        cursorLabel = dynamic_cast<CLabelObject*>(background->GetChild("cursor_label", false));
    }
    if (!background || !label || !cursorLabel)
        Info("No 'bg', 'input_label' or 'cursor_label' object in text input: %s", name.c_str());
    if (cursorLabel) cursorLabel->SetVisible(false);
}

void CInputTextObject::SetText(const std::u16string& value)
{
    text = value;
    cursorIndex = int(text.size());
    TextChanged();
}

void CInputTextObject::SetFocused(bool on)
{
    focused = on;
    PlaceCursor();
    RestartBlink();
}

void CInputTextObject::RestartBlink()
{
    // Starting from a full, shown interval keeps the cursor steady while keys keep arriving.
    blinkShown = true;
    blinkTimer = kBlinkSeconds;
    if (cursorLabel) cursorLabel->SetVisible(focused);
}

void CInputTextObject::PlaceCursor()
{
    if (!label || !cursorLabel) return;
    const Vector at = label->GetPosition();
    // The cursor goes where the first cursorIndex characters end, less half its own width. With
    // the label at x 20 and scale 2, a measured width of 30 and a cursor 8 wide at scale 1, x is
    // 20 + 60 - 4 = 76.
    const float before = label->Measure(0, size_t(cursorIndex)) * label->GetScale().x;
    const float half = cursorLabel->GetSize().x * cursorLabel->GetScale().x * 0.5f;
    cursorLabel->SetPositionF(at.x + before - half, at.y, at.z);
}

void CInputTextObject::TextChanged()
{
    // The label needs the new text before PlaceCursor measures it; the parent hears last, when
    // label and cursor already agree with the text.
    if (label) label->SetText(text);
    PlaceCursor();
    RestartBlink();
    if (parent) parent->DispatchEvent(Event(Event::TextChanged), this);
}

int CInputTextObject::OnMouseUp(int button)
{
    const int result = CBaseObject::OnMouseUp(button);
    // Any button's release settles focus: over the background it is gained, elsewhere it is lost.
    focused = background && HasEngine() && background->IsContains(GetEngine().input.mouse);
    if (cursorLabel) cursorLabel->SetVisible(focused);
    PlaceCursor();
    return result;
}

int CInputTextObject::OnKeyDown(int key)
{
    if (!focused || !HasEngine()) return CBaseObject::OnKeyDown(key);
    CEngine& engine = GetEngine();
    // Only an inserted character changes this to Handled; editing keys and refused characters
    // leave it as it is.
    int result = InputResult::NotHandled;
    const int length = int(text.size());
    switch (key) {
    case VK::Back:
        if (cursorIndex > 0) {
            text.erase(size_t(cursorIndex - 1), 1);
            --cursorIndex;
            TextChanged();
        }
        break;
    case VK::Left:
    case VK::Right:
        cursorIndex = std::clamp(cursorIndex + (key == VK::Left ? -1 : 1), 0, length);
        PlaceCursor();
        RestartBlink();
        break;
    case VK::Delete:
        if (cursorIndex < length) {
            text.erase(size_t(cursorIndex), 1);
            TextChanged();
        }
        break;
    default: {
        const std::u16string& typed = engine.input.lastChar;
        const bool modifiers = engine.input.keys[VK::Control] || engine.input.keys[VK::Menu];
        // Spaces separate words: none first, none twice.
        const bool strayBlank = !typed.empty() && typed[0] == u' ' &&
                                (cursorIndex == 0 || text[size_t(cursorIndex - 1)] == u' ' ||
                                 (cursorIndex < length && text[size_t(cursorIndex)] == u' '));
        // In "Ann Lee" a space is refused at cursor 3, where one follows, and at 4, where one
        // precedes.
        if (length < maxLength && !modifiers && !typed.empty() && !strayBlank && Accepts(typed[0])) {
            text.insert(size_t(cursorIndex), 1, typed[0]);
            ++cursorIndex;
            TextChanged();
            result = InputResult::Handled;
        }
        break;
    }
    }
    // Uses up the character even when it was refused, so a later key press cannot insert it.
    engine.input.lastChar.clear();
    return result;
}

int CInputTextObject::Update()
{
    if (focused && cursorLabel) {
        blinkTimer -= HasEngine() ? float(GetEngine().frameDelta) : 0.0f;
        if (blinkTimer <= 0.0f) {
            blinkTimer = kBlinkSeconds;
            blinkShown = !blinkShown;
            cursorLabel->SetVisible(blinkShown);
        }
    }
    return CBaseObject::Update();
}

} // namespace Xal
