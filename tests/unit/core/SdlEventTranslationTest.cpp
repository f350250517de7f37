/*
 * Feeds hand-filled SDL events to the operating system layer of a headless engine and checks what
 * ends up in that engine's input state and its paused and quit flags. The fixture starts the
 * engine before a test body runs, and the tests then pass events straight to HandleEvent, so no
 * event queue takes part. Text typed by a key travels as the second argument of the same call,
 * next to the key event itself.
 */
#include "Engine/core/sdl/SdlOperatingSystem.h"
#include "tests/unit/core/EngineTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The SDL window layer's translation, driven with hand-made events (no window needed).
class SdlTranslation : public testing::Test {
protected:
    // The engine is built first because h is declared before os, so the reference bound here is
    // valid; swapping the two members would break that.
    SdlTranslation() : os(*h.engine) { h.engine->Start(); }
    // A null typed stands for a key press that brings no text with it.
    void Key(Uint32 type, SDL_Keycode key, const char* typed = nullptr)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        os.HandleEvent(event, typed);
    }
    testsupport::HeadlessEngine h;
    Xal::COperatingSystem os;
};

TEST_F(SdlTranslation, KeysBecomeVirtualKeyNumbers)
{
    // The expected numbers are Windows virtual key codes. The left or right modifiers listed here
    // land on the code without a side: left Shift gives 0x10 and right Ctrl gives 0x11.
    const std::pair<SDL_Keycode, int> keys[] = {
        {SDLK_a, 0x41},      {SDLK_z, 0x5A},     {SDLK_0, 0x30},      {SDLK_9, 0x39},      {SDLK_F1, 0x70},
        {SDLK_F8, 0x77},     {SDLK_LEFT, 0x25},  {SDLK_DOWN, 0x28},   {SDLK_PAGEUP, 0x21}, {SDLK_PAGEDOWN, 0x22},
        {SDLK_ESCAPE, 0x1B}, {SDLK_BACKSPACE, 0x08}, {SDLK_DELETE, 0x2E}, {SDLK_SPACE, 0x20}, {SDLK_RETURN, 0x0D},
        {SDLK_LSHIFT, 0x10}, {SDLK_RCTRL, 0x11}, {SDLK_LALT, 0x12}};
    for (const auto& [key, vk] : keys) {
        if (vk == 0x77) continue; // F8 switches the display mode; covered elsewhere
        Key(SDL_KEYDOWN, key);
        EXPECT_EQ(h.engine->input.keys[vk], 1) << std::hex << vk;
        Key(SDL_KEYUP, key);
        EXPECT_EQ(h.engine->input.keys[vk], 0) << std::hex << vk;
    }
}

TEST_F(SdlTranslation, TypedTextIsKnownWhenTheKeyArrives)
{
    // The two UTF-8 bytes decode to 0x10 * 64 + 0x39 = 0x439, so the text wins over the Latin
    // letter of the key symbol.
    Key(SDL_KEYDOWN, SDLK_q, "\xD0\xB9"); // a Cyrillic layout types й on the Q key
    EXPECT_EQ(h.engine->input.lastChar, u"\u0439");
    // Return brings no text, yet lastChar must become a carriage return and not keep the previous
    // letter.
    Key(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_EQ(h.engine->input.lastChar, u"\r");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text field is a fixed array inside the event, so the copy is bounded by its size and
    // always terminated.
    SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof(text.text.text));
    os.HandleEvent(text, nullptr);
    EXPECT_EQ(h.engine->input.lastChar, u"\u00E9");
}

TEST_F(SdlTranslation, MouseButtonsWheelAndWindowEvents)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 1024;
    event.motion.y = 0;
    os.HandleEvent(event, nullptr);
    // Positions come out relative to the centre of the view: 1024 - 512 = 512 and 0 - 384 = -384,
    // so the top edge is negative.
    EXPECT_FLOAT_EQ(h.engine->input.mouse.x, 512.0f);
    EXPECT_FLOAT_EQ(h.engine->input.mouse.y, -384.0f);

    // SDL_Event is a union, so it is cleared before another kind of event is built in the same
    // storage.
    event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = 2;
    os.HandleEvent(event, nullptr);
    // One wheel step counts as 120, so two steps give 240.
    EXPECT_FLOAT_EQ(h.engine->input.wheel, 240.0f);

    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    os.HandleEvent(event, nullptr);
    EXPECT_TRUE(h.engine->paused);
    // The type set above still holds; only the window event code changes for the next two calls.
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    os.HandleEvent(event, nullptr);
    EXPECT_FALSE(h.engine->paused);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    os.HandleEvent(event, nullptr);
    EXPECT_TRUE(h.engine->quit);
}

} // namespace
