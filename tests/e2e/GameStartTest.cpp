/*
 * Covers how the game starts and ends as a process, then how the offscreen driver runs it. The
 * GameStart tests launch the velkar binary itself and look at the handover between two copies and
 * at a machine without a display. The Autoplay tests use xal-autoplay, which exits with 0 after
 * its frames and leaves a JSON state to search. Scratch has to come before any Process, since
 * children inherit the environment it sets.
 */
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace {

using testsupport::Process;
using testsupport::Scratch;
namespace fs = std::filesystem;

const std::string kGame = std::string(XAL_BIN_DIR) + "/velkar";
using testsupport::kAutoplay;

// Tests the condition at once, then about every 10 ms for up to 1000 tries, so it gives up after
// roughly ten seconds.
bool WaitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 1000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(GameStart, SecondCopyHandsOverAndExitsZeroFirstEndsWithOne)
{
    Scratch scratch;
    Process first({kGame}, XAL_RUN_DIR, scratch.folder / "first.txt");
    // The socket file in the private runtime folder is the sign that the first copy is up.
    // Starting the second one earlier would leave it nothing to hand over to.
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& entry : fs::directory_iterator(scratch.folder / "runtime"))
            if (entry.path().extension() == ".sock") return true;
        return false;
    })) << first.Output();
    // Both copies share one Scratch and thus one runtime folder, which is how the second can find
    // the first.
    Process second({kGame}, XAL_RUN_DIR, scratch.folder / "second.txt");
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    // Asked before the signal, to show that the handover did not end the first copy.
    EXPECT_TRUE(first.Running());
    first.Signal(SIGTERM); // the window system's close request
    EXPECT_EQ(first.Wait(), 1) << first.Output();
}

TEST(GameStart, NoDisplayGivesOneClearLineAndExitCodeTwo)
{
    // Scratch selects the offscreen video driver, so the variables are cleared after it and before
    // the game is spawned. The next Scratch sets the driver again.
    Scratch scratch;
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    Process game({kGame}, XAL_RUN_DIR, scratch.folder / "out.txt");
    EXPECT_EQ(game.Wait(), 2);
    EXPECT_NE(game.Output().find("no display available"), std::string::npos) << game.Output();
}

using testsupport::ReadPng;

TEST(Autoplay, RunsTheGameOffscreenAndLeavesAScreenshotAndState)
{
    Scratch scratch;
    const fs::path script = scratch.folder / "input.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the driver reads it. Each line begins with its frame, and the two escaped bytes are
    // one UTF-8 character, é.
    std::ofstream(script) << "2 move 100 -50\n3 key 0x41\n4 text \xC3\xA9\n";
    // The shot at frame 5 falls after the last scripted input at frame 4, and the run goes on to
    // 10 frames.
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "10", "--script", script.string(), "--shot",
                 "5:" + (scratch.folder / "shot.png").string(), "--state", (scratch.folder / "state.json").string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    const testsupport::Image shot = ReadPng(scratch.folder / "shot.png");
    EXPECT_EQ(shot.width, 1024);
    EXPECT_EQ(shot.height, 768);
    const std::string state = testsupport::ReadText(scratch.folder / "state.json");
    EXPECT_NE(state.find("\"frames\":10"), std::string::npos) << state;
    EXPECT_NE(state.find("\"mouse\":{\"x\":100,\"y\":-50}"), std::string::npos) << state;
    EXPECT_NE(state.find("\"last_char\":\"\xC3\xA9\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"device\":true"), std::string::npos) << state;
    // The title comes from the string table inside game.pack.
    EXPECT_NE(state.find("\"window_title\":\"Valdor Roads\""), std::string::npos) << state;
}

TEST(Autoplay, BrokenConfigurationFilesLeaveDefaultsAndTheGameStillRuns)
{
    Scratch scratch;
    const fs::path run = scratch.folder / "run";
    fs::create_directories(run / "Resources/xml/editions/desktop_paid");
    // The text breaks off inside a start tag, before any value is given, so the file cannot supply
    // an edition name.
    std::ofstream(run / "Resources/edition.xml") << "<edition><element id='edition' type='string'";
    std::ofstream(run / "Resources/xml/config.xml") << "not xml at all";
    Process game({kAutoplay, "--run-dir", run.string(), "--frames", "3", "--state",
                  (scratch.folder / "state.json").string()},
                 ".", scratch.folder / "out.txt");
    ASSERT_EQ(game.Wait(), 0) << game.Output();
    const std::string out = game.Output();
    // Broken, not missing: each says what is wrong with it, and only that.
    EXPECT_NE(out.find("Info: Error: edition.xml is not valid XML"), std::string::npos) << out;
    EXPECT_NE(out.find("Info: Error: xml/config.xml is not valid XML"), std::string::npos) << out;
    EXPECT_EQ(out.find("no such file - edition.xml"), std::string::npos) << out;
    EXPECT_EQ(out.find("no such file - xml/config.xml"), std::string::npos) << out;
    // With edition.xml unreadable, this name can only be the built-in default.
    EXPECT_NE(testsupport::ReadText(scratch.folder / "state.json").find("\"edition\":\"desktop_paid\""),
              std::string::npos);
}

} // namespace
