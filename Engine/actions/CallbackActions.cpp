/*
 * Runs a C++ or script function at the moment the action queue starts the action, while loading
 * either action from XML logs an error and fails.
 */
#include "Engine/actions/CallbackActions.h"

#include "Engine/core/Log.h"

namespace Xal {

namespace {
bool RefuseXml()
{
    Info("Error: cannot load callback action from XML. Call it directly!");
    return false;
}
} // namespace

bool CCallbackAction::LoadFromXML(const pugi::xml_node&) { return RefuseXml(); }

void CCallbackAction::Start()
{
    CBaseAction::Start();
    if (call) call();
}

CCallbackLUAAction::Invoker CCallbackLUAAction::invoker;

bool CCallbackLUAAction::LoadFromXML(const pugi::xml_node&) { return RefuseXml(); }

void CCallbackLUAAction::Start()
{
    CBaseAction::Start();
    // Without a reference or an installed invoker the action still counts as started.
    if (reference == -1 || !invoker) return;
    std::string error;
    if (!invoker(reference, error) && !error.empty()) Info("%s", error.c_str());
}

} // namespace Xal
