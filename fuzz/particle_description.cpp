// Particle descriptions come from data authors and modders: any bytes must give an emitter
// (with defaults where values are missing or absurd) that emits, updates and draws safely.
#include "Engine/core/Engine.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/render/null/NullGraphicsDevice.h"
#include "Engine/scene/Emmiter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Xal::CEngine* engine = [] {
        auto* made = new Xal::CEngine(Xal::SEngineSetup{"/nonexistent-fuzz-folder", {}, {}});
        made->Start();
        static_cast<Xal::CNullGraphicsDevice*>(made->render.Device())->keepVertices = false;
        // The missing-element lines would drown the fuzzer's own output.
        if (!std::freopen("/dev/null", "w", stdout)) return made;
        return made;
    }();
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    const pugi::xml_node root = document.document_element();
    Xal::CEmmiter emitter(root.attribute("id").as_string());
    emitter.CreatePool(root.attribute("texture").as_string(), Xal::Attr::Int(root, "count"));
    Xal::ReadEmitterParameters(root, emitter);
    emitter.Emit(7);
    emitter.stopped = false;
    engine->frameDelta = 0.04;
    for (int i = 0; i < 4; ++i) {
        emitter.Update();
        emitter.Draw();
    }
    engine->render.Flush(true);
    static_cast<Xal::CNullGraphicsDevice*>(engine->render.Device())->draws.clear();
    engine->resources->Collect();
    return 0;
}
