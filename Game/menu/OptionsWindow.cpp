/*
 * Links the check boxes and sliders of the options window to the engine and the current profile.
 * OnShowStart copies the present state into the controls, DispatchEvent carries each change back,
 * and OnHideStart requests the save. Volumes are whole percents in the profile but 0..1 in the
 * sliders and sound groups.
 */
#include "Game/menu/OptionsWindow.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/CheckBoxObject.h"
#include "Engine/scene/SliderObject.h"
#include "Game/menu/ProfileAccess.h"
#include "Game/menu/SceneFlow.h"

#include <cmath>

namespace game {

namespace {

constexpr int kChecked = 3;
constexpr int kUnchecked = 1;

void SetChecked(Xal::CBaseObject* background, const char* name, bool on)
{
    // A control missing from the screen is skipped, here and in SetSlider.
    if (auto* box = FindChild<Xal::CCheckBoxObject>(background, name)) box->SetState(on ? kChecked : kUnchecked);
}

void SetSlider(Xal::CBaseObject* background, const char* name, int volume)
{
    if (auto* slider = FindChild<Xal::CSliderObject>(background, name)) slider->SetValue(float(volume) / 100.0f);
}

} // namespace

void ApplyMusicVolume(float value)
{
    // Without an engine the call does nothing.
    if (Xal::HasEngine()) Xal::GetEngine().sound.SetGroupVolume("music", value);
}

void ApplySoundVolume(float value)
{
    if (!Xal::HasEngine()) return;
    Xal::GetEngine().sound.SetGroupVolume("sounds", value);
    // One slider drives both groups, so they share a volume.
    Xal::GetEngine().sound.SetGroupVolume("ambience", value);
}

void COptionsWindow::OnShowStart()
{
    Xal::CBaseObject* background = GetChild("background", true);
    if (!background || !Xal::HasEngine()) return;
    const IProfileAccess& profile = Profiles();
    // Read from the engine, not the profile, so the box shows the mode the game is really in.
    SetChecked(background, "fullscreen", Xal::GetEngine().fullscreen);
    SetChecked(background, "custom_cursor", profile.CustomCursor());
    SetChecked(background, "voices", profile.Voices());
    SetSlider(background, "slider_music", profile.MusicVolume());
    SetSlider(background, "slider_sound", profile.SoundVolume());
}

// Changes reach the profile as they are made; this is the window's only save request.
void COptionsWindow::OnHideStart() { Profiles().SaveCurrent(); }

void COptionsWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (!sender || !Xal::HasEngine()) return;
    IProfileAccess& profile = Profiles();
    const std::string& id = sender->GetId();
    switch (event.type) {
    case Xal::Event::MouseUp:
        if (sender->IsDisabled()) return;
        if (id == "close") Hide();
        else if (id == "credits") OpenWindow<CCreditsWindow>(this, "Credits");
        return;
    case Xal::Event::CheckBoxSet:
    case Xal::Event::CheckBoxCleared: {
        const bool on = event.type == Xal::Event::CheckBoxSet;
        if (id == "fullscreen") {
            // The engine is switched at once and the profile remembers the choice; "voices" below
            // is only remembered.
            Xal::GetEngine().SetFullscreen(on);
            profile.SetFullscreen(on);
        } else if (id == "custom_cursor") {
            Xal::GetEngine().cursor.SetCursorVisible(on);
            profile.SetCustomCursor(on);
        } else if (id == "voices") {
            profile.SetVoices(on);
        }
        return;
    }
    case Xal::Event::SliderMoved: {
        // The event's data points to the slider's float value; without data the volume becomes 0.
        const float value = event.data ? *static_cast<const float*>(event.data) : 0.0f;
        // Rounded, not cut off: 0.556 is stored as 56, where a plain cast would give 55. The
        // engine still gets the exact 0.556.
        const int volume = int(std::lround(value * 100.0f));
        if (id == "slider_music") {
            ApplyMusicVolume(value);
            profile.SetMusicVolume(volume);
        } else if (id == "slider_sound") {
            ApplySoundVolume(value);
            profile.SetSoundVolume(volume);
        }
        return;
    }
    case Xal::Event::Named:
        // Any named event from the sound slider plays the click; the event's own name is not
        // looked at.
        if (id == "slider_sound") PlaySound("button_click");
        return;
    default:
        return;
    }
}

// COptionsWindow opens this window as its own child. Hide also destroys it, since CMenuWindow
// turns on destruction when hidden.
void CCreditsWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type == Xal::Event::MouseUp && sender && !sender->IsDisabled() && sender->GetId() == "close") Hide();
}

} // namespace game
