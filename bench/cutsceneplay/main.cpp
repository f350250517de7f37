// cutsceneplay: plays a cut scene of the built game in real time on offscreen OpenGL, the way
// the game does (60 Hz frame loop, the film decoded ahead on the video worker), and prints
// one JSON line: the film's frames, how many were shown and dropped, and the CPU share of a
// core the decoder thread and the main thread took over the film's wall time.
//
//   build/bin/cutsceneplay --run-dir build/run [--file xml/cutscenes/start_comics.xml]
#include "App/Launch.h"
#include "Engine/core/Engine.h"
#include "Engine/render/Texture.h"
#include "Engine/scene/BaseScene.h"
#include "Engine/video/VideoClip.h"
#include "Engine/video/VideoManager.h"
#include "Engine/video/VideoObject.h"
#include "Game/meta/comics/Comics.h"
#include "Game/meta/comics/CutScene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// CPU seconds of the threads named name, from /proc (in clock ticks).
double NamedThreadsCpuSeconds(const std::string& name)
{
    double seconds = 0.0;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        if (comm != name) continue;
        std::string stat;
        std::getline(std::ifstream(task.path() / "stat"), stat);
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        // After the name: state is field 3; utime and stime are fields 14 and 15.
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        seconds += double(utime + stime) / tick;
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    std::string runDir, file = velkar::kStartComics;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--run-dir") runDir = argv[i + 1];
        else if (arg == "--file") file = argv[i + 1];
    }
    if (runDir.empty()) {
        std::fprintf(stderr, "usage: cutsceneplay --run-dir DIR [--file xml/cutscenes/NAME.xml]\n");
        return 2;
    }
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("ALSOFT_DRIVERS")) setenv("ALSOFT_DRIVERS", "null", 1);
    if (chdir(runDir.c_str()) != 0) {
        std::fprintf(stderr, "cutsceneplay: cannot enter %s\n", runDir.c_str());
        return 2;
    }
    std::unique_ptr<Xal::CEngine> engine = velkar::BuildGameEngine(Xal::SEngineSetup{});
    engine->scenes.RegisterScene<Xal::CBaseScene>("bare");
    velkar::OverrideStartScene(*engine, "bare");
    if (!engine->Start()) {
        std::fprintf(stderr, "cutsceneplay: no display (%s)\n", engine->os->LastError().c_str());
        return 1;
    }
    engine->sound.LoadSounds("xml/sounds_3.xml");
    Xal::CBaseScene* scene = engine->scenes.TopMostScene();
    bool finished = false;
    velkar::CCutScene* cutscene = velkar::PlayCutScene(*scene, file, [&finished] { finished = true; });
    Xal::CVideoObject* video = cutscene->Video();
    if (!video || !video->GetClip()) {
        std::fprintf(stderr, "cutsceneplay: %s has no film that plays\n", file.c_str());
        return 1;
    }
    const int filmFrames = int(video->GetDuration() * float(video->GetClip()->getFps()) + 0.5f);

    using clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    int shown = 0, loopFrames = 0;
    uint64_t lastRevision = 0;
    double wall = 0.0, decoder = 0.0, main = 0.0;
    bool playing = false;
    auto next = clock::now();
    auto playStart = next;
    double decoderStart = 0.0, mainStart = 0.0;
    while (!finished && loopFrames < 60 * 120) {
        engine->Update();
        engine->Draw();
        ++loopFrames;
        Xal::CVideoClip* clip = video->GetClip();
        if (!playing && clip && !clip->isPaused()) {
            playing = true;
            playStart = clock::now();
            decoderStart = NamedThreadsCpuSeconds(Xal::CVideoManager::kWorkerName);
            mainStart = ThreadCpuSeconds();
        }
        if (playing && !cutscene->HasEnded()) {
            const Xal::CTexture* texture = video->GetFrameTexture();
            // The first frame, uploaded when the film was opened, counts here too.
            if (texture && texture->Revision() != lastRevision) {
                lastRevision = texture->Revision();
                ++shown;
            }
            wall = std::chrono::duration<double>(clock::now() - playStart).count();
            decoder = NamedThreadsCpuSeconds(Xal::CVideoManager::kWorkerName) - decoderStart;
            main = ThreadCpuSeconds() - mainStart;
        }
        next += step;
        std::this_thread::sleep_until(next);
    }
    std::printf("{\"file\":\"%s\",\"film_frames\":%d,\"frames_shown\":%d,\"frames_dropped\":%d,\"seconds\":%.2f,"
                "\"decoder_core_share\":%.3f,\"main_thread_core_share\":%.3f}\n",
                file.c_str(), filmFrames, shown, std::max(0, filmFrames - shown), wall, wall > 0 ? decoder / wall : 0.0,
                wall > 0 ? main / wall : 0.0);
    std::fflush(stdout);
    engine->Shutdown();
    std::_Exit(0); // the game's engine is never torn down
}
