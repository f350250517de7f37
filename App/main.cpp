#include "App/Launch.h"
#include "Engine/core/Log.h"
#include "Engine/core/SingleInstance.h"
#include "Engine/core/sdl/SdlOperatingSystem.h"

#include <cstdio>

int main()
{
    Xal::CSingleInstance instance(velkar::kInstanceLockName);
    if (!instance.Acquire()) {
        instance.AskFirstToRaise();
        return velkar::kExitSecondInstance;
    }

    // The engine lives until the process ends.
    Xal::CEngine& engine = *velkar::BuildGameEngine().release();
    if (auto* os = dynamic_cast<Xal::COperatingSystem*>(engine.os.get()))
        os->pollExternal = [&instance, os] {
            if (instance.PollRaiseRequest()) os->RaiseWindow();
        };
    if (!engine.Start()) {
        std::fprintf(stderr, "velkar: no display available (%s); set DISPLAY or SDL_VIDEODRIVER=offscreen\n",
                     engine.os->LastError().c_str());
        return velkar::kExitNoDisplay;
    }
    engine.RunMessageLoop();
    engine.Shutdown();
    return velkar::kExitNormal;
}
