/*
 * Builds menu windows from their screen files and looks up localised text for them.
 */
#include "Game/menu/MenuWindow.h"

#include "Engine/core/Engine.h"

namespace game {

CMenuWindow::CMenuWindow(std::string name, std::string screenPath)
    : CWindowObject(std::move(name)), screen(std::move(screenPath))
{
    SetDestroyOnHide(true);
}

void CMenuWindow::BuildWindow()
{
    // A copy, not a reference, so it keeps the name even if loading the file changes the id.
    const std::string given = GetId();
    LoadFromFile(screen);
    SetId(given);
}

const std::u16string& Text(const std::string& key)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::u16string none;
    return Xal::HasEngine() ? Xal::GetEngine().localization.GetText(key) : none;
}

} // namespace game
