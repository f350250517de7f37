#include "App/Launch.h"

#include "App/Registration.h"
#include "Engine/core/sdl/SdlOperatingSystem.h"

namespace velkar {

std::unique_ptr<Xal::CEngine> BuildGameEngine(Xal::SEngineSetup setup)
{
    if (!setup.makeOperatingSystem)
        setup.makeOperatingSystem = [](Xal::CEngine& engine) { return std::make_unique<Xal::COperatingSystem>(engine); };
    auto engine = std::make_unique<Xal::CEngine>(std::move(setup));
    RegisterGame(*engine);
    engine->Configure();
    return engine;
}

} // namespace velkar
