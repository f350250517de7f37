// xal-autoplay: runs the real engine and game offscreen on a fixed frame step, feeds an
// input script through the window layer's own event translation, and leaves screenshots
// and a JSON state dump behind.
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/meta/VelkarPlayer.h"
#include "App/Launch.h"
#include "Engine/core/Log.h"
#include "Engine/core/StateDump.h"
#include "Engine/core/sdl/SdlOperatingSystem.h"
#include "Engine/scene/ScreenScene.h"
#include "Game/level/scene/SceneVelkar.h"
#include "tools/autoplay/InputScript.h"
#include "tools/autoplay/PlaySequence.h"
#include "tools/autoplay/PlaySession.h"
#include "tools/autoplay/Soak.h"
#include "Game/level/houses/HouseRandom.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// ParseOptions fills this over the defaults. main then rewrites the shot and state paths to
// absolute ones before it changes folder.
struct SOptions {
    std::string runDir = ".";
    int frames = 60;
    double dt = 0.016;
    std::string script;
    // Keyed by frame number, or kEndFrame. A multimap, because several files may be asked for at
    // the same frame.
    std::multimap<int, std::string> shots;
    std::string state;
    std::string scene;
    std::string screen;
    // Named events handed to the start scene once it is open ("load_level:1").
    std::vector<std::string> events;
    // --play-level: the level the playtester plays (0: none), and whether --frames was given.
    int playLevel = 0;
    // --play-levels A-B: the last level of the sequence starting at playLevel (0: one level).
    int playLast = 0;
    // Tells an explicit --frames 60 from the default 60, so that a play run or a soak raises the
    // limit only when the caller set none.
    bool framesGiven = false;
    // --wear NAME: boosters the player wears; --no-boosts: the playtester spends none.
    std::vector<std::string> wear;
    // --mode normal|multiclick|relaxed: the profile's game mode (-1: as the profile says).
    int mode = -1;
    // --seed N: the houses' chance events (raids, markets) repeat from run to run.
    unsigned seed = 1;
    bool useBoosts = true;
    // --locale: the language of the texts ("en", "ru"), else the configured one.
    std::string locale;
    // --skip-minigames: the playtester skips the minigames a level opens instead of solving them.
    bool skipMinigames = false;
    // --soak MINUTES: plays the --play-levels sequence in a loop for that long (0: no soak).
    double soakMinutes = 0.0;
};

// Shots taken after the last frame ("--shot end:FILE").
constexpr int kEndFrame = -1;
// The playtester's frame limit without --frames: over eight game minutes at the default step.
constexpr int kPlayFrames = 32000;

void PrintUsage()
{
    // The text is itself the printf format, so a percent sign added to it has to be doubled.
    std::printf(
        "usage: xal-autoplay --run-dir DIR --frames N [--dt SECONDS] [--script FILE]\n"
        "                    [--shot FRAME:FILE.png]... [--state FILE.json]\n"
        "                    [--scene NAME | --screen SCREEN.xml] [--event NAME[:INT]]...\n"
        "                    [--play-level N [--skip-minigames] | --play-levels A-B] [--wear BOOSTER]... [--no-boosts]\n"
        "                    [--mode normal|multiclick|relaxed] [--seed N] [--locale en|ru] [--soak MINUTES]\n"
        "Runs the game offscreen for N frames of a fixed step and exits 0 when the run completed.\n"
        "Script lines: '30 move X Y', '31 down 0', '32 up 0', '40 key 0x77', '41 text e', '45 wheel -1', '50 close'\n"
        "(coordinates are logical, origin at the screen centre).\n"
        "--event sends a named event (with a pointer to the number, if given) to the start scene,\n"
        "for example '--scene scene_game --event load_level:1' plays level 1.\n"
        "--play-level N plays level N like a quick player (by mouse input only) until it is won or the frames\n"
        "run out, drawing only the frames it takes shots of, and prints one JSON line with the result.\n"
        "--play-levels A-B plays level A, then each next level through the win window's \"next\" button up to B,\n"
        "then presses \"menu\" and waits for the map; one JSON line per level and a last one for the sequence.\n"
        "A minigame the level opens is solved by clicking its solver's moves; --skip-minigames waits for its\n"
        "skip button and clicks it instead.\n"
        "--soak MINUTES (with --play-levels A-B) plays the sequence, clicks level A on the map and plays it\n"
        "again until the minutes are over, drawing every frame; at each visit to the map one JSON line with\n"
        "resident memory, textures and sounds held and the frame time p99, and a last line for the soak;\n"
        "exits 4 when a level was lost or the counts on the map changed.\n"
        "--shot end:FILE.png takes a shot after the last frame.\n"
        "--wear puts a booster of xml/config/boosters.xml on the player; --no-boosts keeps the playtester\n"
        "from spending bonuses and boosters.\n"
        "--mode sets the profile's game mode (a new profile plays \"relaxed\", where every win rates three\n"
        "stars; in \"normal\" the stars come from the time left and an order needs a free worker).\n"
        "--seed N seeds the houses' chance events (guard tower raids, markets; 1 by default), so runs repeat.\n");
}

// Reads the arguments from left to right: --shot, --event and --wear collect, while a repeated
// single value replaces the earlier one. The rules that join several options are applied after the
// loop, so the order of the options does not matter to them. On false the caller prints the usage
// and exits with 2.
bool ParseOptions(int argc, char** argv, SOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the following argument as the option's value and steps over it. At the end of the
        // line it returns false without moving i, so an option lacking its value matches no branch
        // and ends in the error branch at the bottom.
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string value;
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else if (arg == "--run-dir" && next(value)) {
            options.runDir = value;
        } else if (arg == "--frames" && next(value)) {
            options.frames = std::atoi(value.c_str());
            options.framesGiven = true;
        } else if (arg == "--dt" && next(value)) {
            options.dt = std::atof(value.c_str());
        } else if (arg == "--script" && next(value)) {
            options.script = value;
        } else if (arg == "--shot" && next(value)) {
            // Splits at the first colon, so the file name may hold further ones. "120:out/a.png"
            // is stored under 120 as "out/a.png"; "end:a.png" goes under -1, a number the frame
            // loop does not reach.
            const size_t colon = value.find(':');
            if (colon == std::string::npos) return false;
            const std::string frame = value.substr(0, colon);
            options.shots.emplace(frame == "end" ? kEndFrame : std::atoi(frame.c_str()), value.substr(colon + 1));
        } else if (arg == "--state" && next(value)) {
            options.state = value;
        } else if (arg == "--scene" && next(value)) {
            options.scene = value;
        } else if (arg == "--screen" && next(value)) {
            options.screen = value;
        } else if (arg == "--play-level" && next(value)) {
            options.playLevel = std::atoi(value.c_str());
            if (options.playLevel <= 0) return false;
        } else if (arg == "--play-levels" && next(value)) {
            // For "3-7" atoi stops at the dash and gives 3, and the text after the dash gives 7. A
            // lone "5" becomes 5 to 5, which still runs as a sequence because playLast is not 0.
            // "7-3" is refused.
            const size_t dash = value.find('-');
            options.playLevel = std::atoi(value.c_str());
            options.playLast = dash == std::string::npos ? options.playLevel : std::atoi(value.c_str() + dash + 1);
            if (options.playLevel <= 0 || options.playLast < options.playLevel) return false;
        } else if (arg == "--soak" && next(value)) {
            options.soakMinutes = std::atof(value.c_str());
            if (options.soakMinutes <= 0.0) return false;
        } else if (arg == "--skip-minigames") {
            options.skipMinigames = true;
        } else if (arg == "--event" && next(value)) {
            options.events.push_back(value);
        } else if (arg == "--wear" && next(value)) {
            options.wear.push_back(value);
        } else if (arg == "--mode" && next(value)) {
            const char* modes[] = {"normal", "multiclick", "relaxed"};
            // The position in the list is the number later given to SetMode: normal 0, multiclick
            // 1, relaxed 2. Reordering the names would change the modes.
            for (int m = 0; m < 3; ++m)
                if (value == modes[m]) options.mode = m;
            if (options.mode < 0) return false;
        } else if (arg == "--seed" && next(value)) {
            options.seed = unsigned(std::strtoul(value.c_str(), nullptr, 10));
        } else if (arg == "--no-boosts") {
            options.useBoosts = false;
        } else if (arg == "--locale" && next(value)) {
            options.locale = value;
        } else {
            std::fprintf(stderr, "xal-autoplay: unknown or incomplete option %s\n", arg.c_str());
            return false;
        }
    }
    // Playing takes over the start scene, whatever --scene said. When frames were not given,
    // levels 3-5 get 3 * 32000 = 96000 of them; for a single level playLast is 0, the difference
    // drops to 0 or below, and max brings it back to one level's share.
    if (options.playLevel > 0) {
        options.scene = "scene_game";
        options.events.push_back("load_level:" + std::to_string(options.playLevel));
        if (!options.framesGiven) options.frames = kPlayFrames * std::max(1, options.playLast - options.playLevel + 1);
    }
    // A soak plays a sequence until its minutes are over, not for a number of frames.
    if (options.soakMinutes > 0.0) {
        // playLast is set by --play-levels alone, so a soak without that option is refused. The
        // limit below replaces the per-level one just computed.
        if (options.playLast == 0) return false;
        if (!options.framesGiven) options.frames = INT_MAX;
    }
    // Zero frames are accepted: the loop is then skipped, but an "end" shot and the state dump are
    // still made.
    return options.frames >= 0 && options.dt > 0.0;
}

// Resolves against the current folder, so it has to be called before chdir. An empty path stays
// empty, because empty means that no file was asked for. The error_code overload keeps a failure
// from throwing.
std::string Absolute(const std::string& path)
{
    if (path.empty()) return path;
    std::error_code error;
    return std::filesystem::absolute(path, error).string();
}

// Logical point -> window pixel, the inverse of the window layer's mouse mapping.
void ToPixels(const Xal::CEngine& engine, float x, float y, int& px, int& py)
{
    // With a scale of 2 and a window 1600 pixels wide, x = 0 lands on pixel 800 and x = 100 on 100
    // * 2 + 800 = 1000.
    px = int(std::lround(x * engine.screen.scale.x + engine.screen.physical.x / 2));
    py = int(std::lround(y * engine.screen.scale.y + engine.screen.physical.y / 2));
}

// Puts one script step into SDL's event queue, where the window layer takes it from like
// any real event.
void Feed(Xal::CEngine& engine, const autoplay::SScriptEvent& step)
{
    using Kind = autoplay::SScriptEvent::Kind;
    // Zeroed, so the fields a case does not fill in, such as the window id and key modifiers, are
    // 0 rather than leftovers.
    SDL_Event event{};
    switch (step.kind) {
    case Kind::Move:
        event.type = SDL_MOUSEMOTION;
        ToPixels(engine, step.x, step.y, event.motion.x, event.motion.y);
        SDL_PushEvent(&event);
        break;
    case Kind::Down:
    case Kind::Up:
        event.type = step.kind == Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        // Value 2 is the right button and any other value the left one. The event's own x and y
        // stay 0; the pointer's position is carried by Move steps.
        event.button.button = step.value == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        SDL_PushEvent(&event);
        break;
    case Kind::Key:
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = autoplay::SdlKeyFromVirtualKey(step.value);
        // A key without an SDL counterpart is logged and dropped whole, with neither press nor
        // release, and the run goes on.
        if (event.key.keysym.sym == SDLK_UNKNOWN) {
            Xal::Info("autoplay: virtual key 0x%x has no key on this keyboard", step.value);
            break;
        }
        event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
        SDL_PushEvent(&event);
        // Printable keys type their lower-case character, as an unshifted key press does.
        if (event.key.keysym.sym >= SDLK_SPACE && event.key.keysym.sym < 0x7F) {
            // In this range SDL key codes equal ASCII, so the code itself is the character: SDLK_a
            // is 97 and types "a". Return (13), Escape (27) and Delete (127) lie outside and type
            // nothing. The zeroed buffer ends the string, and the text is queued between press and
            // release.
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            text.text.text[0] = char(event.key.keysym.sym);
            SDL_PushEvent(&text);
        }
        // SDL copies an event when it is pushed, so the same one can be reused; the release keeps
        // the key and scan code of the press.
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
        break;
    case Kind::Text:
        event.type = SDL_TEXTINPUT;
        // Text longer than the event's fixed buffer is cut to fit and still ends with a zero.
        std::snprintf(event.text.text, sizeof(event.text.text), "%s", step.text.c_str());
        SDL_PushEvent(&event);
        break;
    case Kind::Wheel:
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = step.value;
        SDL_PushEvent(&event);
        break;
    case Kind::Close:
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
        break;
    }
}

// The bare scene that shows one screen file.
constexpr const char* kScreenScene = "screen";

} // namespace

// Sets up in a fixed order: options and script, output paths, run folder, engine, player settings,
// start events, then the frame loop, report and state dump. Exits 2 when the run could not begin
// (options, script, run folder or display), 3 when a shot or the state could not be written, 4
// when a soak did not succeed, and 0 otherwise.
int main(int argc, char** argv)
{
    SOptions options;
    if (!ParseOptions(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    std::vector<autoplay::SScriptEvent> script;
    if (!options.script.empty()) {
        // Opened before chdir, so the script's path is relative to the caller's folder, not to the
        // run folder.
        std::ifstream file(options.script, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "xal-autoplay: cannot read script %s\n", options.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << file.rdbuf();
        std::vector<std::string> errors;
        script = autoplay::ParseInputScript(text.str(), errors);
        // Every error is printed before giving up, so one run shows all the bad lines of a script.
        for (const std::string& error : errors) std::fprintf(stderr, "xal-autoplay: %s: %s\n", options.script.c_str(), error.c_str());
        if (!errors.empty()) return 2;
    }
    // Has to come before chdir: the files belong in the folder the tool was called from, while
    // later relative paths resolve in the run folder.
    for (auto& [frame, path] : options.shots) path = Absolute(path);
    options.state = Absolute(options.state);

    // These are defaults that a value already in the environment overrides, for instance to watch
    // a run in a real window. They are set before the engine starts, since the libraries read them
    // when they open their devices.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("ALSOFT_DRIVERS")) setenv("ALSOFT_DRIVERS", "null", 1);
    if (chdir(options.runDir.c_str()) != 0) {
        std::fprintf(stderr, "xal-autoplay: cannot enter run folder %s\n", options.runDir.c_str());
        return 2;
    }

    // The engine takes ownership through the factory, and this pointer stays behind as a plain
    // handle for Advance. The factory must run no more than once, or two owners would delete the
    // same clock; the handle is good only while the engine lives.
    auto* clock = new Xal::CManualTimeManager();
    Xal::SEngineSetup setup;
    setup.makeTimeManager = [clock] { return std::unique_ptr<Xal::ITimeManager>(clock); };
    std::unique_ptr<Xal::CEngine> engine = velkar::BuildGameEngine(std::move(setup));
    // The scene to open in place of the configured start scene.
    std::string startScene = options.scene;
    // --screen wins over --scene and over the scene a play option chose, because it replaces
    // startScene last.
    if (!options.screen.empty()) {
        startScene = kScreenScene;
        engine->scenes.RegisterScene(kScreenScene, std::make_unique<Xal::CScreenSceneCreator>(options.screen));
    }
    if (!startScene.empty()) {
        // An unknown name is logged but does not stop the run. The override is still made, and has
        // to be in place before Start opens the first scene.
        if (!engine->scenes.IsRegistered(startScene)) Xal::Info("autoplay: scene \"%s\" is not registered", startScene.c_str());
        velkar::OverrideStartScene(*engine, startScene);
    }
    if (!options.locale.empty()) engine->screen.locale = options.locale;
    // Videos wait for their due frames, so that screenshots are the same on every run.
    engine->videoManager.SetFrameSync(true);
    if (!engine->Start()) {
        std::fprintf(stderr, "xal-autoplay: no display available (%s)\n", engine->os->LastError().c_str());
        return 2;
    }

    // The playtester opens a level straight away, past the preloader: it loads the sound
    // lists the preloader would have, so levels play their sounds and a soak counts them.
    if (options.playLevel > 0)
        for (const char* list : {"xml/sounds_1.xml", "xml/sounds_2.xml", "xml/sounds_3.xml"}) engine->sound.LoadSounds(list);

    // Seeded before the events below are sent, so whatever a level opened by load_level draws from
    // then on repeats with the same seed.
    velkar::SeedHouseRandom(options.seed);
    if (options.mode >= 0) {
        if (velkar::CVelkarPlayer* player = velkar::CurrentPlayer()) player->SetMode(options.mode);
        else Xal::Info("autoplay: --mode: no player");
    }
    for (const std::string& name : options.wear) {
        // A negative place means the name is no known booster, and it must not reach the index
        // below. Two names with the same place share one entry, so the later --wear replaces the
        // earlier.
        const int place = velkar::CGameBoosterManager::WearSlotOf(name);
        velkar::CVelkarPlayer* player = velkar::CurrentPlayer();
        if (place < 0 || !player) {
            Xal::Info("autoplay: --wear %s: %s", name.c_str(), player ? "no such booster" : "no player");
            continue;
        }
        player->boosters[size_t(place)] = name;
    }
    for (const std::string& event : options.events) {
        // "load_level:1" sends the event "load_level" with a pointer to 1; a name without a colon
        // is sent whole with a null pointer. The number is a local of this loop, so a handler may
        // read it during DispatchEvent but must not keep the pointer.
        const size_t colon = event.find(':');
        int value = colon == std::string::npos ? 0 : std::atoi(event.c_str() + colon + 1);
        // Looked up again for each event, since the one before may have opened another scene.
        Xal::CBaseScene* scene = engine->scenes.TopMostScene();
        if (!scene) {
            Xal::Info("autoplay: no scene is open for the event %s", event.c_str());
            continue;
        }
        scene->DispatchEvent(Xal::Event(event.substr(0, colon), colon == std::string::npos ? nullptr : &value), nullptr);
    }

    // HandleNextEvent is called through this type. The reference cast throws std::bad_cast if the
    // engine runs on another operating system layer.
    auto& os = dynamic_cast<Xal::COperatingSystem&>(*engine->os);
    // The clock counts whole milliseconds: a step of 0.016 gives 16, and 0.0167 is rounded to 17.
    const uint32_t stepMs = uint32_t(std::lround(options.dt * 1000.0));
    size_t next = 0;
    // The loop walks the script with one forward index and compares frames for equality, so a step
    // out of order would block itself and all those after it.
    autoplay::OrderByFrame(script);
    int failedShots = 0;
    // Draws a frame and writes the shots asked for at key.
    auto drawFrame = [&](int key) {
        // The screenshot is requested before Draw, which is what produces the image. One image is
        // taken per frame: the first path receives it and the other paths of the same key get
        // copies.
        const auto [first, last] = options.shots.equal_range(key);
        if (first != last) engine->render.RequestScreenshot(first->second);
        engine->Draw();
        for (auto it = first; it != last; ++it) {
            std::error_code error;
            if (it != first) std::filesystem::copy_file(first->second, it->second,
                                                        std::filesystem::copy_options::overwrite_existing, error);
            // Counted per file: if the image itself was not saved, each path of this key counts as
            // failed, and a copy's own error counts for that copy. A count above zero turns exit
            // code 0 into 3.
            if (!engine->render.LastScreenshotSaved() || error) {
                std::fprintf(stderr, "xal-autoplay: could not write %s\n", it->second.c_str());
                ++failedShots;
            }
        }
    };
    std::unique_ptr<autoplay::CPlaySession> session;
    std::unique_ptr<autoplay::CPlaySequence> sequence;
    std::unique_ptr<autoplay::CSoak> soak;
    // At most one of the three is made, and the order matters: a soak also has playLast set, and a
    // sequence also has playLevel set, so the more specific case is tested first.
    if (options.soakMinutes > 0.0) soak = std::make_unique<autoplay::CSoak>(options.playLevel, options.playLast, options.soakMinutes);
    else if (options.playLast > 0) sequence = std::make_unique<autoplay::CPlaySequence>(options.playLevel, options.playLast);
    else if (options.playLevel > 0)
        session = std::make_unique<autoplay::CPlaySession>(options.playLevel, options.useBoosts, options.skipMinigames);
    const bool playing = session || sequence || soak;
    const auto started = std::chrono::steady_clock::now();
    int frame = 0;
    for (; frame < options.frames && !engine->quit && !(session && session->IsDone()) &&
                   !(sequence && sequence->IsDone()) && !(soak && soak->IsDone());
         ++frame) {
        while (next < script.size() && script[next].frame == frame) Feed(*engine, script[next++]);
        // The current scene is asked for anew each frame instead of being kept, as it may change
        // during the run.
        if (session)
            for (const autoplay::SScriptEvent& event : session->EventsFor(velkar::CSceneVelkar::Current(), frame))
                Feed(*engine, event);
        if (sequence) {
            std::vector<std::string> reports;
            for (const autoplay::SScriptEvent& event : sequence->EventsFor(frame, reports)) Feed(*engine, event);
            for (const std::string& line : reports) std::printf("%s\n", line.c_str());
            // Flushed at once, so that a reader on a pipe sees each level's line while the run is
            // still going.
            std::fflush(stdout);
        }
        if (soak) {
            std::vector<std::string> reports;
            for (const autoplay::SScriptEvent& event : soak->EventsFor(*engine, frame, reports)) Feed(*engine, event);
            for (const std::string& line : reports) std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
        // Everything queued for this frame is handled before it is drawn (a real loop would
        // take one event a turn; a script wants its frame numbers to hold).
        while (os.HandleNextEvent() != 0 && !engine->quit) {}
        // A quit found while handling events ends the run before the clock moves, so this frame is
        // neither updated nor drawn, nor counted in the report.
        if (engine->quit) break;
        // The clock moves by exactly one step before each Update, so game time depends on the
        // frame count and not on how fast the machine is.
        clock->Advance(stepMs);
        // Real time, unlike the game's clock. It starts after the events are handled, so a soak's
        // frame time covers Update and drawing, including a screenshot that falls on the frame.
        const auto frameStart = std::chrono::steady_clock::now();
        engine->Update();
        // The playtester draws only what it keeps: the game state does not depend on drawing.
        // A soak draws every frame, as the game does.
        if (!playing || soak || options.shots.count(frame)) drawFrame(frame);
        if (soak)
            soak->AddFrameTime(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
    }
    // Drawn without another Update, so it shows the state the last frame left. After a quit it is
    // skipped and does not count as a failed shot.
    if (options.shots.count(kEndFrame) && !engine->quit) drawFrame(kEndFrame);
    if (playing) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        Xal::Info("playtester: %d frames (%.1f s of game time) in %.2f s of wall time", frame,
                  frame * options.dt, wall);
        // playing guarantees that one of the three exists, so when session and sequence are both
        // null, soak is not.
        const std::string report = session ? session->Report(velkar::CSceneVelkar::Current())
                                   : sequence ? sequence->Report()
                                              : soak->Report();
        std::printf("%s\n", report.c_str());
        std::fflush(stdout);
    }
    if (!options.state.empty()) {
        std::ofstream out(options.state, std::ios::binary);
        out << Xal::EngineStateJson(*engine);
        // A file that could not be opened leaves the stream failed as well, so one check after the
        // output covers both cases.
        if (!out) {
            std::fprintf(stderr, "xal-autoplay: could not write %s\n", options.state.c_str());
            return 3;
        }
    }
    engine->Shutdown();
    // The soak's verdict comes before failed shots, so a soak with both problems exits with 4.
    if (soak && !soak->Succeeded()) return 4;
    return failedShots == 0 ? 0 : 3;
}
