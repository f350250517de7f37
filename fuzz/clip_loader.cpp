// Clip files come from data authors and modders: any bytes must load without a crash.
#include "fuzz/FuzzEngine.h"
#include "Engine/scene/Clip.h"

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Xal::CEngine* engine = &FuzzEngine();
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    Xal::CClip clip("clip");
    clip.LoadFromNode(document.document_element(), "");
    clip.SetAnimType(Xal::PingPong);
    clip.Play(true);
    engine->frameDelta = 0.04;
    for (int i = 0; i < 4; ++i) clip.Update();
    engine->resources->Collect();
    return 0;
}
