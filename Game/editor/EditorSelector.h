#pragma once

#include "Game/menu/MenuWindow.h"

namespace velkar {

// A selector window of the level editor: its buttons are named after the types they create.
// A choice reports "create_resource" with the type as the event's text; "close" hides the
// window and reports "reset_tools".
class CEditorSelector : public game::CMenuWindow {
public:
    using CMenuWindow::CMenuWindow;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
};

} // namespace velkar
