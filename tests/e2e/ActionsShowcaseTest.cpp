/*
 * Runs screens through the offscreen xal-autoplay driver and judges them by what the child process
 * leaves behind: exit code, captured output, a JSON state dump and screenshots. SShowcaseRun does
 * a whole run in its constructor, so the test bodies that use it start from finished results.
 * Values come out of the dump as text through FieldOf and NumberOf, while the colour predicates
 * sample screenshot pixels at logical points whose origin is the window centre. The exit code is
 * asserted first in each test, because nothing read afterwards is meaningful if the run failed.
 */
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <string>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;

using testsupport::kAutoplay;

// A field of the first object with this id in the state dump ("" when missing).
std::string FieldOf(const std::string& state, const std::string& id, const std::string& field)
{
    std::smatch match;
    // Excluding the closing brace keeps the match from running on into the next object, and the
    // lazy repeat takes the nearest field. With id cart and field x, the text
    // {"id":"cart","x":300} gives "300". String values do not match, and the id enters the pattern
    // unescaped, so it must hold no regex characters.
    const std::regex pattern("\"id\":\"" + id + "\"[^}]*?\"" + field + "\":([-0-9.e]+|true|false)");
    return std::regex_search(state, match, pattern) ? match[1].str() : std::string();
}
float NumberOf(const std::string& state, const std::string& id, const std::string& field)
{
    const std::string text = FieldOf(state, id, field);
    return text.empty() ? -9999.0f : std::stof(text);
}

bool Hay(const uint8_t* p) { return p[0] > 190 && p[1] > 130 && p[2] < 130; }
// The last term demands a warm tint: pure white passes the first three tests but fails here, since
// 255 is not above 275.
bool Parchment(const uint8_t* p) { return p[0] > 200 && p[1] > 180 && p[2] > 120 && p[0] > p[2] + 20; }
bool Sky(const uint8_t* p) { return p[2] > p[0]; }
bool Gold(const uint8_t* p) { return p[0] > 190 && p[1] > 120 && p[2] < 110; }

// One showcase screen run for frames frames, with shots at frame 20 and at the last frame.
struct SShowcaseRun {
    // The early shot needs more than 20 frames. A count of 181 asks for the late shot at frame
    // 180, so frames are numbered from 0.
    SShowcaseRun(const std::string& screen, int frames)
    {
        Process autoplay({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", std::to_string(frames), "--screen", screen,
                          "--shot", "20:" + early.string(), "--shot", std::to_string(frames - 1) + ":" + late.string(),
                          "--state", state.string()},
                         ".", scratch.folder / "output.txt");
        // Waiting comes first, because the output and the dump are complete only once the child
        // has ended.
        exitCode = autoplay.Wait();
        output = autoplay.Output();
        dump = testsupport::ReadText(state);
    }

    // Must stay the first member: the paths below are built from its folder, and its constructor
    // sets the environment the child inherits. Its destructor deletes the folder, so the
    // screenshots can be read only while the run object lives.
    Scratch scratch;
    std::filesystem::path early = scratch.folder / "early.png";
    std::filesystem::path late = scratch.folder / "late.png";
    std::filesystem::path state = scratch.folder / "state.json";
    int exitCode = -1;
    std::string output;
    std::string dump;
};

struct SEndValue {
    const char* id;
    const char* field;
    float expected;
};

void ExpectEndValues(const std::string& dump, std::initializer_list<SEndValue> ends)
{
    // These are non-fatal checks, so one run reports every value that is off, each labelled with
    // its id and field.
    for (const auto& end : ends)
        EXPECT_NEAR(NumberOf(dump, end.id, end.field), end.expected, 0.01f) << end.id << " " << end.field;
}

TEST(ActionsShowcase, ScreenQueuesMoveFadeScaleAndBounceTheirObjectsToTheirEndValues)
{
    const SShowcaseRun run("xml/screens/showcase/actions.xml", 181);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("no such file"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
    const std::string& dump = run.dump;
    ExpectEndValues(dump, {
                              {"cart", "x", 300}, {"cart", "y", 180}, {"coin", "y", 40}, {"coin", "sx", 1.5f},
                              {"star", "sx", 2.5f}, {"star", "alpha", 100}, {"cloud", "x", -110},
                              {"cloud", "alpha", 70}, {"sign", "alpha", 255}, {"flying_coin", "x", 0},
                              {"flying_coin", "y", -220}, {"flying_coin", "alpha", 0},
                          });
    EXPECT_EQ(FieldOf(dump, "sign", "visible"), "true") << "shown";
    // Together with the expected alpha of 0 above, this separates an object faded to nothing from
    // one whose flag was cleared.
    EXPECT_EQ(FieldOf(dump, "flying_coin", "visible"), "true") << "a timed hide leaves the flag set";
    EXPECT_NE(dump.find("\"current_scene\":\"screen\""), std::string::npos);

    const Image first = ReadPng(run.early);
    const Image last = ReadPng(run.late);
    // A picture that cannot be read comes back with width 0 and no pixels, so the width is
    // asserted before At indexes into it.
    ASSERT_EQ(first.width, 1024);
    ASSERT_EQ(last.width, 1024);
    // The probe sits 20 above the cart's end point (300, 180), as y grows downwards. It reads
    // column 300 + 512 = 812, row 160 + 384 = 544.
    EXPECT_FALSE(Hay(first.At(300, 160))) << "the cart has not arrived yet";
    EXPECT_TRUE(Hay(last.At(300, 160))) << "the cart's hay at its end point";
    EXPECT_TRUE(Sky(first.At(0, -220))) << "the sign is still hidden";
    EXPECT_TRUE(Parchment(last.At(0, -220))) << "the sign faded in";
}

TEST(ActionsShowcase, ScreenScriptBuildsACoinQueuesItsActionsAndItsCallbacksSwapTheLabels)
{
    const SShowcaseRun run("xml/screens/showcase/script.xml", 120);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("-- "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
    const std::string& dump = run.dump;
    ExpectEndValues(dump, {{"script_coin", "x", 300}, {"script_coin", "y", 0}, {"script_coin", "sx", 2},
                           {"script_coin", "angle", 15}});
    EXPECT_EQ(FieldOf(dump, "status_waiting", "visible"), "false");
    EXPECT_EQ(FieldOf(dump, "status_done", "visible"), "true");
    // The windmill does not play from the start: only the script's cast and Play turn it.
    EXPECT_GT(NumberOf(dump, "sails", "angle"), 90.0f);

    const Image first = ReadPng(run.early);
    const Image last = ReadPng(run.late);
    ASSERT_EQ(first.width, 1024);
    ASSERT_EQ(last.width, 1024);
    EXPECT_FALSE(Gold(first.At(300, 25))) << "the coin is still on its way";
    EXPECT_TRUE(Gold(last.At(300, 25))) << "the coin at its end point";
}

TEST(ActionsShowcase, AnUnknownSceneIsReportedAndLeavesTheScreenEmpty)
{
    // Starts the driver directly, since SShowcaseRun passes a screen file and this case needs a
    // scene name. Two frames are enough because no motion is checked.
    Scratch scratch;
    const auto state = scratch.folder / "state.json";
    Process autoplay({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "2", "--scene", "scene_nowhere", "--state",
                      state.string()},
                     ".", scratch.folder / "output.txt");
    // An unknown scene is not a failed run: the driver still exits with 0 and writes its dump, so
    // the evidence is in the messages and the empty scene list.
    ASSERT_EQ(autoplay.Wait(), 0) << autoplay.Output();
    EXPECT_NE(autoplay.Output().find("autoplay: scene \"scene_nowhere\" is not registered"), std::string::npos)
        << autoplay.Output();
    EXPECT_NE(autoplay.Output().find("Info: Child is NULL!"), std::string::npos) << autoplay.Output();
    const std::string dump = testsupport::ReadText(state);
    EXPECT_NE(dump.find("\"current_scene\":\"\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"scenes\":[]"), std::string::npos) << dump;
}

} // namespace
