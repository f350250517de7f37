// Screen files come from data authors and modders: any bytes must build what they can of
// a tree of the engine's widgets without a crash, and that tree must survive mouse, key,
// wheel, update and draw passes and its own deletion.
#include "Engine/core/Engine.h"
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
    auto* screen = new Xal::CBaseObject("screen");
    engine->scenes.Root().AddChild(screen);
    screen->LoadFromXML(document.document_element(), nullptr);
    engine->frameDelta = 0.04;
    for (int i = 0; i < 3; ++i) {
        engine->input.mouse = {float(size % 200) - 100.0f + float(i * 7), float(i * 5), 0};
        engine->input.wheel = -120;
        engine->scenes.OnMouseMove();
        engine->scenes.OnMouseDown(0);
        engine->OnWindowKeyDown(0x41, u'a');
        engine->OnWindowKeyDown(0x08, u'\b');
        engine->scenes.OnMouseUp(0);
        engine->Update();
        engine->Draw();
    }
    screen->Destroy();
    engine->Update();
    engine->resources->Collect();
    return 0;
}
