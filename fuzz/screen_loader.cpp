// Screen files come from data authors and modders: any bytes must load into an object
// without a crash, a hang or a stack overflow, and the tree built must survive its passes.
#include "fuzz/FuzzEngine.h"
#include "Engine/scene/BaseObject.h"

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Xal::CEngine* engine = &FuzzEngine();
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    Xal::CBaseObject screen("screen");
    screen.LoadFromXML(document.document_element(), nullptr);
    engine->frameDelta = 0.04;
    for (int i = 0; i < 3; ++i) screen.Update();
    engine->resources->Collect();
    return 0;
}
