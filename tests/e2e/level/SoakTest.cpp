#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

using testsupport::Process;
using testsupport::Scratch;

using testsupport::kAutoplay;

struct SLoopLine {
    int loop = 0;
    std::string textures;
    std::string sounds;
    std::string playing;
};

std::vector<SLoopLine> LoopLines(const std::string& out)
{
    static const std::regex line(
        "\\{\"soak_loop\":(\\d+),\"minutes\":[0-9.]+,\"rss_mib\":[0-9.]+,\"textures\":(\\d+),\"sounds\":(\\d+),"
        "\"loops_playing\":(\\d+),\"frames\":\\d+,\"frame_ms_p99\":[0-9.]+\\}");
    std::vector<SLoopLine> lines;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        lines.push_back({std::stoi((*it)[1]), (*it)[2], (*it)[3], (*it)[4]});
    return lines;
}

// The soak plays level 1, goes back to the map, starts level 1 again by clicking its marker
// and plays it once more (two loops at least, however short the time), and the map finds
// the same textures and sounds held and the same tunes playing at both visits.
TEST(Soak, ALoopStartsAgainFromTheMapAndHoldsTheSameResourcesAtEachVisit)
{
    Scratch scratch;
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-levels", "1-1", "--soak", "0.01"}, ".",
                scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(600)), 0) << run.Output();
    const std::string out = run.Output();
    const std::vector<SLoopLine> loops = LoopLines(out);
    ASSERT_EQ(loops.size(), 2u) << out;
    EXPECT_EQ(loops[0].loop, 1);
    EXPECT_EQ(loops[1].loop, 2);
    EXPECT_NE(loops[0].textures, "0") << "the map holds its pictures";
    EXPECT_EQ(loops[1].textures, loops[0].textures);
    EXPECT_EQ(loops[1].sounds, loops[0].sounds);
    EXPECT_EQ(loops[1].playing, loops[0].playing);
    EXPECT_NE(out.find("\"loops\":2,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"failure\":\"\"}}"), std::string::npos) << out;
}

// A soak needs a sequence to play.
TEST(Soak, WithoutASequenceIsRefused)
{
    Scratch scratch;
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--soak", "1"}, ".", scratch.folder / "out.txt");
    EXPECT_NE(run.Wait(std::chrono::seconds(60)), 0) << run.Output();
}

} // namespace
