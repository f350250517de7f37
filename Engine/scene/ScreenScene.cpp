#include "Engine/scene/ScreenScene.h"

#include "Engine/core/Engine.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/scene/AssetPath.h"

#include <pugixml.hpp>

namespace Xal {

void CScreenScene::OnShow()
{
    if (loaded) return;
    loaded = true;
    CXmlDocumentHandle document(LocalizedPath(screen));
    if (!document.Document()) return;
    const pugi::xml_node root = document.Document()->document_element();
    LoadFromXML(root, nullptr);
    // A "script" element of the screen runs once its objects exist, with the scene as "this".
    const pugi::xml_node script = root.child("script");
    if (script && HasEngine()) GetEngine().scripts.RunScript(this, script.child_value());
}

} // namespace Xal
