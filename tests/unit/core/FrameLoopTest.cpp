/*
 * Drives a headless engine through its frame loop and its window callbacks. The loop tests advance
 * the manual clock and then call Update, which turns the elapsed time into a step. The input tests
 * call the window callbacks directly and read the resulting input and screen state. Start comes
 * before the callbacks in each test, and each test has an engine of its own.
 */
#include "tests/unit/core/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HeadlessEngine;

TEST(FrameLoop, ALongFrameAdvancesTheGameByTheCapOnly)
{
    HeadlessEngine h;
    h.engine->Start();
    const struct {
        uint32_t ms;
        double step;
    } frames[] = {{16, 0.016}, {250, 0.04}, {40, 0.04}, {41, 0.04}, {1, 0.001}};
    // Steps are capped at 0.04 seconds, so 250 ms and 41 ms both count as 40. The five frames
    // cover 348 ms of clock time, but the game advances by 16 + 40 + 40 + 40 + 1 = 137 ms.
    double total = 0;
    for (const auto& f : frames) {
        h.clock->Advance(f.ms);
        h.engine->Update();
        EXPECT_DOUBLE_EQ(h.engine->frameDelta, f.step) << f.ms << " ms";
        total += f.step;
    }
    EXPECT_DOUBLE_EQ(h.engine->totalTime, total);
}

TEST(FrameLoop, TimeSpentInactiveIsNotAFrameStep)
{
    HeadlessEngine h;
    h.engine->Start();
    h.engine->OnWindowActivate(false);
    EXPECT_TRUE(h.engine->paused);
    // Had these five seconds counted, the next step would have hit the cap of 0.04. The expected
    // 0.010 is just the time after the window became active again.
    h.clock->Advance(5000);
    h.engine->OnWindowActivate(true);
    EXPECT_FALSE(h.engine->paused);
    h.clock->Advance(10);
    h.engine->Update();
    EXPECT_DOUBLE_EQ(h.engine->frameDelta, 0.010);
}

TEST(FrameLoop, WindowDragPausesAndDoesNotAdvanceTheClock)
{
    HeadlessEngine h;
    h.engine->Start();
    h.engine->OnWindowSizeMove(true);
    EXPECT_TRUE(h.engine->paused);
    // As with an inactive window, the three seconds of dragging are dropped, and only the 20 ms
    // after the drag form the next step.
    h.clock->Advance(3000);
    h.engine->OnWindowSizeMove(false);
    h.clock->Advance(20);
    h.engine->Update();
    EXPECT_DOUBLE_EQ(h.engine->frameDelta, 0.020);
}

TEST(FrameLoop, LoopRunsUntilQuitAndSkipsFramesWhilePaused)
{
    // The headless window layer ends each call of the message loop after five frames, so the loop
    // returns without a quit request.
    HeadlessEngine h(5);
    h.engine->Start();
    h.engine->RunMessageLoop();
    EXPECT_EQ(h.engine->frameCount, 5u);
    h.engine->paused = true;
    h.engine->RunMessageLoop();
    EXPECT_EQ(h.engine->frameCount, 5u);
    // The pause is lifted first so that only the quit request can explain why the count stays at
    // 5.
    h.engine->paused = false;
    h.engine->RequestQuit();
    h.engine->RunMessageLoop();
    EXPECT_EQ(h.engine->frameCount, 5u);
}

TEST(WindowInput, TypedCharacterArrivesWithTheKeyButNotForModifiers)
{
    HeadlessEngine h;
    h.engine->Start();
    const struct {
        int vk;
        char16_t typed;
        std::u16string lastChar;
    } keys[] = {{0x41, u'a', u"a"}, {Xal::VK::Shift, u'x', u"a"}, {Xal::VK::Control, u'y', u"a"},
                {0xE7, u'\u00E9', u"\u00E9"}, {Xal::VK::Back, u'\b', u"\b"}, {0x42, 0, u"\b"}};
    for (const auto& k : keys) {
        h.engine->OnWindowKeyDown(k.vk, k.typed);
        EXPECT_EQ(h.engine->input.lastChar, k.lastChar) << k.vk;
        EXPECT_EQ(h.engine->input.keys[k.vk], 1) << k.vk;
        h.engine->OnWindowKeyUp(k.vk);
        EXPECT_EQ(h.engine->input.keys[k.vk], 0) << k.vk;
    }
}

TEST(WindowInput, F8TogglesFullscreenAndMaximiseOnlyEntersIt)
{
    HeadlessEngine h;
    h.engine->screen.desktop = {1920, 1080, 0};
    h.engine->Start();
    h.engine->OnWindowKeyUp(Xal::VK::F8);
    EXPECT_TRUE(h.engine->fullscreen);
    // The desktop height decides the scale: 1080 / 768 = 1.40625. F8 acts on release, so no key
    // down is needed.
    EXPECT_FLOAT_EQ(h.engine->screen.scale.x, 1.40625f);
    h.engine->OnWindowKeyUp(Xal::VK::F8);
    EXPECT_FALSE(h.engine->fullscreen);
    EXPECT_FLOAT_EQ(h.engine->screen.scale.x, 1.0f);
    EXPECT_EQ(h.engine->logicalSize, h.engine->designSize);
    h.engine->OnWindowMaximized();
    // A second call must leave fullscreen on, where a toggle would have switched it off.
    h.engine->OnWindowMaximized();
    EXPECT_TRUE(h.engine->fullscreen);
    EXPECT_EQ(h.Os().displayModeChanges, 4);
}

TEST(WindowInput, UserResizeRefitsTheDesignArea)
{
    HeadlessEngine h;
    h.engine->Start();
    h.engine->OnWindowResized(800, 800);
    // The smaller ratio wins: 800 / 1024 is about 0.78, while 800 / 768 is above 1. The spare
    // height does not enlarge the visible area, which stays 768 units high.
    EXPECT_FLOAT_EQ(h.engine->screen.scale.x, 800.0f / 1024.0f);
    EXPECT_FLOAT_EQ(h.engine->screen.visibleSize.x, 1024.0f);
    EXPECT_FLOAT_EQ(h.engine->screen.visibleSize.y, 768.0f);
    // The size is remembered for the next return from fullscreen.
    h.engine->SetFullscreen(true);
    h.engine->SetFullscreen(false);
    EXPECT_FLOAT_EQ(h.engine->screen.physical.x, 800.0f);
}

TEST(WindowInput, MouseAndWheelReachTheInputState)
{
    HeadlessEngine h;
    h.engine->Start();
    h.engine->OnWindowMouseMove(512, 384);
    EXPECT_FLOAT_EQ(h.engine->input.mouse.x, 0.0f);
    EXPECT_FLOAT_EQ(h.engine->input.mouse.y, 0.0f);
    // At the design size a pixel is one unit, and the origin lies at 512, 384. Pixel 900 would
    // give y = 516, which is held at the lower edge, 384.
    h.engine->OnWindowMouseMove(0, 900);
    EXPECT_FLOAT_EQ(h.engine->input.mouse.x, -512.0f);
    EXPECT_FLOAT_EQ(h.engine->input.mouse.y, 384.0f);
    h.engine->OnWindowWheel(-240.0f);
    EXPECT_FLOAT_EQ(h.engine->input.wheel, -240.0f);
}

TEST(EngineStart, MissingConfigurationLeavesDefaultsAndStillOpensTheWindow)
{
    HeadlessEngine h;
    testing::internal::CaptureStdout();
    h.engine->Configure();
    EXPECT_TRUE(h.engine->Start());
    const std::string out = testing::internal::GetCapturedStdout();
    // The output is searched rather than compared whole, since starting without any files may
    // print other messages too.
    EXPECT_NE(out.find("Info: Error: no such file - xml/config.xml\n"), std::string::npos) << out;
    EXPECT_TRUE(h.Os().windowCreated);
    EXPECT_EQ(h.engine->editions.GetEdition(), "desktop_paid");
    EXPECT_EQ(h.Os().title, u"default_text"); // no string table: the text every missing key gets
}

} // namespace
