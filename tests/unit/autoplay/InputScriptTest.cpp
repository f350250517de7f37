/*
 * Checks how a text script of input events is read, ordered and turned into keys. Each line gives
 * a frame, a verb and its arguments; parsing returns the good lines as events and puts a message
 * for each bad one into the caller's list. Sorting by frame is a separate step after parsing, and
 * it must keep lines of one frame in their written order.
 */
#include "Engine/core/sdl/KeyMap.h"
#include "tools/autoplay/InputScript.h"

#include <gtest/gtest.h>

namespace {

using Kind = autoplay::SScriptEvent::Kind;

TEST(InputScript, ReadsEveryVerb)
{
    std::vector<std::string> errors;
    const auto events = autoplay::ParseInputScript(
        "# a comment\n30 move 100 -50\n31 down 0\n32 up 2\n40 key 0x77\n41 text \xC3\xA9\n45 wheel -1\n50 close\n\n",
        errors);
    // The comment line and the blank line yield neither an event nor an error, which leaves seven
    // events.
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, Kind::Move);
    EXPECT_FLOAT_EQ(events[0].x, 100);
    EXPECT_FLOAT_EQ(events[0].y, -50);
    EXPECT_EQ(events[2].kind, Kind::Up);
    EXPECT_EQ(events[2].value, 2);
    EXPECT_EQ(events[3].value, 0x77);
    EXPECT_EQ(events[4].text, "\xC3\xA9");
    EXPECT_EQ(events[5].value, -1);
    EXPECT_EQ(events[6].frame, 50);
}

TEST(InputScript, BadLinesAreReportedWithTheirNumbers)
{
    std::vector<std::string> errors;
    // Five lines fail: a move without y, a frame that is no number, a button that is refused, an
    // unknown verb and a key that is no number. Parsing carries on past them, so the last line
    // still gives its event.
    const auto events = autoplay::ParseInputScript("1 move 3\nx key 1\n2 down 1\n3 jump\n4 key zz\n5 down 0\n", errors);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].frame, 5);
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[1].rfind("line 2:", 0), 0u);
}

// Going there and back through both mappings checks each key without listing its SDL counterpart.
TEST(InputScript, VirtualKeysMapBackToTheKeysThatProduceThem)
{
    for (int vk : {0x08, 0x0D, 0x1B, 0x20, 0x25, 0x28, 0x2E, 0x30, 0x39, 0x41, 0x5A, 0x70, 0x77, 0x7B})
        EXPECT_EQ(Xal::VirtualKeyFromSdl(autoplay::SdlKeyFromVirtualKey(vk)), vk) << vk;
    EXPECT_EQ(autoplay::SdlKeyFromVirtualKey(0xFF), SDLK_UNKNOWN);
}

TEST(InputScript, EventsOfOneFrameKeepTheOrderOfTheirLines)
{
    // Past 16 elements an unstable sort reorders equal frames.
    const struct {
        int perFrame;
        int frames;
    } cases[] = {{2, 3}, {17, 2}, {40, 3}, {100, 5}};
    for (const auto& c : cases) {
        // Frames written from last to first; each line carries its place within its frame.
        std::string source;
        // Writing the last frame first makes the sort move whole groups.
        for (int frame = c.frames; frame >= 1; --frame)
            for (int i = 0; i < c.perFrame; ++i) source += std::to_string(frame) + " key " + std::to_string(i) + "\n";
        std::vector<std::string> errors;
        auto events = autoplay::ParseInputScript(source, errors);
        ASSERT_EQ(events.size(), size_t(c.perFrame * c.frames));
        autoplay::OrderByFrame(events);
        for (size_t at = 0; at < events.size(); ++at) {
            // With 17 events a frame, position 20 must hold frame 20 / 17 + 1 = 2 and value 20 %
            // 17 = 3.
            EXPECT_EQ(events[at].frame, int(at) / c.perFrame + 1) << c.perFrame << " at " << at;
            EXPECT_EQ(events[at].value, int(at) % c.perFrame) << c.perFrame << " at " << at;
        }
    }
}

} // namespace
