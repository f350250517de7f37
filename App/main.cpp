#include "App/CommandLine.h"
#include "App/GameData.h"
#include "App/Launch.h"
#include "App/StartupTime.h"
#include "Engine/core/Log.h"
#include "Engine/core/SingleInstance.h"
#include "Engine/core/sdl/SdlOperatingSystem.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

// A termination request from the desktop session (or kill) closes the game the normal way,
// saving the player, at the next frame. A second request while the first still waits
// (the frame loop is stuck) ends the process at once.
std::atomic<bool> g_TerminationRequested{false};

void RequestTermination(int signal)
{
    if (g_TerminationRequested.exchange(true)) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const double mainStart = velkar::BootSeconds();
    const velkar::SCommandLine line = velkar::ParseCommandLine(argc, argv);
    if (line.help || line.version) {
        std::fputs(line.help ? velkar::Usage().c_str() : velkar::VersionLine().c_str(), stdout);
        return 0;
    }
    if (!line.error.empty()) {
        std::fprintf(stderr, "velkar: %s (see velkar --help)\n", line.error.c_str());
        return velkar::kExitBadData;
    }
    for (const std::string& argument : line.ignored) Xal::Info("Ignored the argument \"%s\"", argument.c_str());
    // Before the lock and the profiles: a game without its data writes nothing.
    Xal::SEngineSetup setup;
    setup.workingFolder = velkar::LocateGameData(line.dataFolder);
    if (setup.workingFolder.empty()) return velkar::kExitBadData;

    struct sigaction action {};
    action.sa_handler = RequestTermination;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    Xal::CSingleInstance instance(velkar::kInstanceLockName);
    if (!instance.Acquire()) {
        instance.AskFirstToRaise();
        return velkar::kExitSecondInstance;
    }

    // The engine lives until the process ends.
    Xal::CEngine& engine = *velkar::BuildGameEngine(std::move(setup)).release();
    if (auto* os = dynamic_cast<Xal::COperatingSystem*>(engine.os.get()))
        os->pollExternal = [&instance, &engine, os] {
            if (instance.PollRaiseRequest()) os->RaiseWindow();
            if (g_TerminationRequested.exchange(false)) engine.RequestQuit();
        };
    if (!engine.Start()) {
        std::fprintf(stderr, "velkar: no display available (%s); set DISPLAY or SDL_VIDEODRIVER=offscreen\n",
                     engine.os->LastError().c_str());
        return velkar::kExitNoDisplay;
    }
    if (line.startupTime) {
        velkar::ReportFirstFrame(engine, mainStart);
        engine.Shutdown();
        return velkar::kExitNormal;
    }
    engine.RunMessageLoop();
    engine.Shutdown();
    return velkar::kExitNormal;
}
