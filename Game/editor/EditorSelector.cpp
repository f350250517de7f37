/*
 * Turns a mouse release on one of the window's enabled buttons into a named event for the parent,
 * which does the actual work of creating objects or resetting tools.
 */
#include "Game/editor/EditorSelector.h"

namespace velkar {

void CEditorSelector::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type != Xal::Event::MouseUp || !sender || sender->IsDisabled() || !parent || IsDestroyed()) return;
    const std::string& id = sender->GetId();
    if (id == "close") {
        Hide();
        parent->DispatchEvent(Xal::Event("reset_tools"), this);
    } else if (id.rfind("game_", 0) == 0) {
        Xal::Event chosen("create_resource");
        chosen.text = id;
        parent->DispatchEvent(chosen, this);
    }
}

} // namespace velkar
