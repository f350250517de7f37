/*
 * Runs the window that lists the players and the name entry window it opens. Both work on the
 * store behind Profiles(), which holds the list and the current slot, so the list is redrawn from
 * there after a change. CPlayersWindow turns clicks into store changes or further windows. The
 * name window checks the typed name, writes it to the store and sends "players_modified" to its
 * parent, which then refreshes. Deleting waits for the confirm window, whose answer comes back as
 * a WindowConfirmed event.
 */
#include "Game/menu/PlayersWindow.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/InputTextObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/menu/ConfirmWindow.h"
#include "Game/menu/OptionsWindow.h"
#include "Game/menu/ProfileAccess.h"
#include "Game/menu/SceneTitle.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {

// Slot 3 gives "player_3". Both the list entry and the object nested in it carry this id, and
// DispatchEvent reads the slot number back out of it.
std::string Entry(int slot) { return "player_" + std::to_string(slot); }

// The name as typed without blanks at its ends or runs of them inside.
std::u16string TidyName(const std::u16string& typed)
{
    // A blank is added only after a non-blank and becomes a plain space, so "  Ann \t Lee " is
    // "Ann Lee " after the loop.
    std::u16string name;
    for (char16_t c : typed) {
        const bool blank = c == u' ' || c == u'\t' || c == 0xA0 || c == 0x3000;
        if (!blank) name += c;
        else if (!name.empty() && name.back() != u' ') name += u' ';
    }
    // The loop never leaves two spaces in a row, so removing one is enough.
    if (!name.empty() && name.back() == u' ') name.pop_back();
    return name;
}

bool OnlySpaces(const std::u16string& text)
{
    // Also true for empty text, since all_of holds on an empty range; that is what TidyName makes
    // of blank input. Line breaks, which TidyName keeps, count as blank here.
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x3000 || c == 0xA0; });
}

} // namespace

void CPlayersWindow::Refresh()
{
    IProfileAccess& profiles = Profiles();
    Xal::CBaseObject* background = GetChild("background", true);
    Xal::CBaseObject* list = background ? background->GetChild("players_container", true) : nullptr;
    for (int slot = 0; slot < IProfileAccess::kMaxPlayers && list; ++slot) {
        Xal::CBaseObject* entry = list->GetChild(Entry(slot), false);
        if (!entry) continue;
        // Profiles fill the slots without gaps, so with three players entries 0 to 2 show and 3 to
        // 7 are hidden.
        const bool used = slot < profiles.Count();
        entry->SetVisible(used);
        if (auto* label = FindChild<Xal::CLabelObject>(entry, "label"); label && used) label->SetText(profiles.Name(slot));
    }
    // Goes through Select even if the slot is unchanged: after a deletion it may hold another
    // player, whose volumes and screen mode must be applied.
    Select(profiles.CurrentSlot());
    Xal::CBaseObject* hud = background ? background->GetChild("hud_container", true) : nullptr;
    if (Xal::CBaseObject* add = hud ? hud->GetChild("add", true) : nullptr)
        add->SetDisabled(profiles.Count() >= IProfileAccess::kMaxPlayers);
    // The last remaining player cannot be deleted, so at least one profile is left to be current.
    if (Xal::CBaseObject* remove = hud ? hud->GetChild("delete", true) : nullptr) remove->SetDisabled(profiles.Count() < 2);
}

void CPlayersWindow::Select(int slot)
{
    Xal::CBaseObject* list = GetChild("players_container", true);
    for (int j = 0; j < IProfileAccess::kMaxPlayers && list; ++j) {
        Xal::CBaseObject* entry = list->GetChild(Entry(j), false);
        // The colour goes to the inner object of the same id, not to the list entry around it.
        Xal::CBaseObject* inner = entry ? entry->GetChild(Entry(j), false) : nullptr;
        if (inner) inner->SetColor(Xal::Color(j == slot ? 255 : kDimmedAlpha, 255, 255, 255), true);
    }
    IProfileAccess& profiles = Profiles();
    // Must come before the settings are read, because the volume and fullscreen getters answer for
    // the current profile.
    profiles.SelectSlot(slot);
    // The store keeps 0 to 100 and the sound groups take 0 to 1, so 75 becomes 0.75.
    ApplyMusicVolume(float(profiles.MusicVolume()) / 100.0f);
    ApplySoundVolume(float(profiles.SoundVolume()) / 100.0f);
    // The screen mode is switched only when it differs from the profile's, so choosing a player
    // with the same setting leaves the screen alone.
    if (Xal::HasEngine() && Xal::GetEngine().fullscreen != profiles.Fullscreen())
        Xal::GetEngine().SetFullscreen(profiles.Fullscreen());
}

void CPlayersWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (!sender) return;
    const std::string& id = sender->GetId();
    if (event.type == Xal::Event::WindowConfirmed) {
        // The sender's id is the name given to OpenConfirm below; the two strings must stay the
        // same or the confirmed deletion is ignored.
        if (id == "DeleteConfirm") {
            Profiles().DeletePlayer(Profiles().CurrentSlot());
            Refresh();
        }
        return;
    }
    if (event.type == Xal::Event::Named) {
        // Sent by CAddPlayerWindow::Create once the store has changed.
        if (event.name == "players_modified") Refresh();
        else if (event.name == "disabled_click" && id == "add")
            OpenConfirm(this, "PlayersLimitMessage", CConfirmWindow::Message, "confirm_players_limit_title",
                        "confirm_players_limit_description");
        return;
    }
    if (event.type != Xal::Event::MouseUp || sender->IsDisabled()) return;
    if (id == "close") {
        Hide();
        // The title shows the current player's name, which may have been switched, renamed or
        // deleted here.
        if (velkar::CSceneTitle* title = velkar::CSceneTitle::Current()) title->RefreshName();
    } else if (id == "add") {
        OpenWindow<CAddPlayerWindow>(this, "AddPlayerWindow");
    } else if (id == "edit") {
        if (auto* window = OpenWindow<CAddPlayerWindow>(this, "AddPlayerWindow")) window->SetEditMode();
    } else if (id == "delete") {
        OpenConfirm(this, "DeleteConfirm", CConfirmWindow::Question, "confirm_delete_player_title",
                    "confirm_delete_player_description");
    } else if (id.rfind("player_", 0) == 0) {
        // 7 is the length of "player_", so "player_3" gives slot 3.
        const int slot = std::atoi(id.c_str() + 7);
        if (slot >= 0 && slot < Profiles().Count()) Select(slot);
    }
}

void CAddPlayerWindow::BuildWindow()
{
    CMenuWindow::BuildWindow();
    // Remembers the text that came with the layout, so that OnShowStart can put it back in place
    // of an earlier input.
    if (auto* input = FindChild<Xal::CInputTextObject>(this, "input_text")) initialText = input->GetText();
    created = false;
}

void CAddPlayerWindow::OnShowStart()
{
    if (auto* input = FindChild<Xal::CInputTextObject>(this, "input_text")) {
        // This overwrites the field, so the name SetEditMode fills in lasts only if it is set
        // afterwards.
        input->SetText(initialText);
        input->SetFocused(true);
    }
}

void CAddPlayerWindow::SetEditMode()
{
    if (auto* input = FindChild<Xal::CInputTextObject>(this, "input_text"))
        input->SetText(Profiles().Name(Profiles().CurrentSlot()));
    editMode = true;
    if (auto* title = FindChild<Xal::CLabelObject>(this, "title_label")) title->SetText(Text("edit_player_title"));
}

void CAddPlayerWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type != Xal::Event::MouseUp || !sender || sender->IsDisabled()) return;
    if (sender->GetId() == "close") Hide();
    else if (sender->GetId() == "create") Create();
}

int CAddPlayerWindow::OnKeyUp(int key)
{
    // Enter confirms and Escape cancels, unless a message over the window has the keys.
    bool messageOpen = false;
    // Looks among the direct children for a visible message. Without this, an Enter meant for the
    // message about an empty name would run Create again.
    for (size_t i = 0; i < ChildCount(); ++i)
        messageOpen = messageOpen || (dynamic_cast<const CConfirmWindow*>(ChildAt(i)) && ChildAt(i)->IsVisible());
    if (!IsVisible() || IsDisabled() || messageOpen || (key != Xal::VK::Return && key != Xal::VK::Escape))
        return CMenuWindow::OnKeyUp(key);
    if (key == Xal::VK::Return) Create();
    else Hide();
    return Xal::InputResult::Handled;
}

void CAddPlayerWindow::Create()
{
    auto* input = FindChild<Xal::CInputTextObject>(this, "input_text");
    const std::u16string name = TidyName(input ? input->GetText() : std::u16string());
    IProfileAccess& profiles = Profiles();
    // Both refusals leave this window open with the typed text, so the player can correct it.
    if (OnlySpaces(name)) {
        OpenConfirm(this, "EmptyMessage", CConfirmWindow::Message, "confirm_player_empty_title",
                    "confirm_player_empty_description");
        return;
    }
    // In edit mode the current player is left out of the comparison; otherwise keeping the name,
    // or changing only its letter case, would count as a duplicate.
    if (profiles.NameExists(name, editMode)) {
        OpenConfirm(this, "DuplicateMessage", CConfirmWindow::Message, "confirm_player_duplicates_title",
                    "confirm_player_duplicates_description");
        return;
    }
    if (editMode) {
        profiles.RenameCurrent(name);
    } else if (profiles.Count() < IProfileAccess::kMaxPlayers) {
        profiles.AddPlayer(name);
        // Lets OnHidden send the closing event; a rename or a cancelled window does not set it.
        created = true;
    }
    // The parent is told after the store has changed, since its Refresh reads the names from
    // there.
    if (parent) parent->DispatchEvent(Xal::Event("players_modified"), this);
    Hide();
}

void CAddPlayerWindow::OnHidden()
{
    // The event goes out only after a player was created, and only if the constructor was given an
    // event name.
    if (!created || afterCloseEvent.empty()) return;
    if (velkar::CSceneTitle* title = velkar::CSceneTitle::Current()) title->DispatchEvent(Xal::Event(afterCloseEvent), this);
}

} // namespace game
