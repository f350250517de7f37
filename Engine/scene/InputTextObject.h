#pragma once

#include "Engine/scene/ObjectRef.h"
#include "Engine/scene/BaseObject.h"

#include <string>

namespace Xal {

class CLabelObject;

// What a name may hold: letters of the Latin, Greek and Cyrillic scripts, digits, space,
// hyphen and apostrophe.
bool IsNameCharacter(char16_t c);

// A one-line text field: a click on its background focuses it, typed characters it accepts
// are inserted at a blinking cursor (a space neither first nor beside another),
// Backspace/Delete/Left/Right edit.
class CInputTextObject : public CBaseObject {
public:
    static constexpr float kBlinkSeconds = 0.7f;
    static constexpr int kDefaultMaxLength = 10;

    explicit CInputTextObject(std::string name = "UnnamedObject");

    int OnMouseUp(int button) override;
    int OnKeyDown(int key) override;
    int Update() override;
    void OnLoaded() override;
    void LoadAttributes(const pugi::xml_node& element) override;

    const std::u16string& GetText() const { return text; }
    // Sets the text and puts the cursor at its end.
    void SetText(const std::u16string& value);
    void SetMaxLength(int length) { maxLength = length; }
    // Only these characters from now on; empty: the characters of a name.
    void SetAllowed(const std::u16string& characters) { allowed = characters; }
    bool Accepts(char16_t c) const;
    bool IsFocused() const { return focused; }
    // Makes this the input that takes the typed keys (a window that asks for a name at once).
    void SetFocused(bool on);
    int GetCursorIndex() const { return cursorIndex; }

private:
    void TextChanged();
    void RestartBlink();
    void PlaceCursor();

    int cursorIndex = 0;
    bool blinkShown = false;
    float blinkTimer = kBlinkSeconds;
    std::u16string text;
    // Parts a script may remove: each reads as null once it is gone.
    CObjectRef<CLabelObject> label;
    CObjectRef<CLabelObject> cursorLabel;
    CObjectRef<CBaseObject> background;
    bool focused = false;
    int maxLength = kDefaultMaxLength;
    std::u16string allowed;
};

} // namespace Xal
