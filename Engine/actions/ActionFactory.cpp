/*
 * Turns XML elements into loaded actions through a table from element name to creator. The
 * constructor fills in the built-in names, Register can add more, and Create looks up the
 * element's name, makes a default action and lets it read its own attributes. Failures are logged
 * and come back as null, so callers have to check the result.
 */
#include "Engine/actions/ActionFactory.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Log.h"

#include <pugixml.hpp>

namespace Xal {

CActionFactory::CActionFactory()
{
    Register<CHideAction>("hide");
    Register<CShowAction>("show");
    Register<CSleepAction>("sleep");
    Register<CDisableAction>("disable");
    Register<CEnableAction>("enable");
    Register<CPlaySoundAction>("play_sound");
    // The timed changes, so that screen files can move, fade and scale objects too.
    Register<CMoveToAction>("move_to");
    Register<CMoveByAction>("move_by");
    Register<CMoveToBezierAction>("move_to_bezier");
    Register<CScaleToAction>("scale_to");
    Register<CScaleByAction>("scale_by");
    Register<CAlphaToAction>("alpha_to");
}

bool CActionFactory::Register(const std::string& name, std::unique_ptr<__abstractActionCreator> creator)
{
    if (!creator) return false;
    // try_emplace leaves an existing entry alone and gives false, so a built-in name cannot be
    // replaced later.
    return creators.try_emplace(name, std::move(creator)).second;
}

std::unique_ptr<CBaseAction> CActionFactory::Create(const pugi::xml_node& element) const
{
    const auto it = creators.find(element.name());
    if (it == creators.end()) {
        Info("Error: unknown action '%s'", element.name());
        return nullptr;
    }
    std::unique_ptr<CBaseAction> action = it->second->Create();
    if (!action->LoadFromXML(element)) {
        Info("Error: action '%s' skipped", element.name());
        return nullptr;
    }
    return action;
}

} // namespace Xal
