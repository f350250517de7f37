// The window layer's handling of SDL's real event queue: merged mouse moves, the typed
// character of each key press, matching key releases and text from the input method.
#include "Engine/core/sdl/SdlOperatingSystem.h"
#include "Engine/core/Utf.h"
#include "tests/unit/core/EngineTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what reaches the scene tree, with the character known at each key press.
struct SRecorder : Xal::CBaseObject {
    SRecorder() : CBaseObject("recorder") {}
    int OnKeyDown(int key) override
    {
        Xal::CEngine& engine = Xal::GetEngine();
        log.push_back("down " + std::to_string(key) + " '" + Xal::Utf16ToUtf8(engine.input.lastChar) + "'");
        // Cleared after logging so that a later key without a character shows up as empty rather
        // than repeating this one.
        engine.input.lastChar.clear();
        return 0;
    }
    int OnKeyUp(int key) override
    {
        log.push_back("up " + std::to_string(key));
        return 0;
    }
    int OnMouseMove() override
    {
        log.push_back("move " + std::to_string(int(Xal::GetEngine().input.mouse.x)));
        return 0;
    }
    int OnMouseDown(int button) override
    {
        log.push_back("press " + std::to_string(button));
        return 0;
    }
    std::vector<std::string> log;
};

class SdlEventQueue : public testing::Test {
protected:
    // This is the real SDL window layer, attached to an engine that also has a headless one of its
    // own. The tests call this one directly.
    SdlEventQueue() : os(*h.engine)
    {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        // The SDL queue is shared by the whole process, so events left by an earlier test or by
        // the initialisation are dropped before the test pushes its own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        h.engine->Start();
        auto owned = std::make_unique<SRecorder>();
        // The scene tree takes ownership below. This plain pointer is kept for reading the log and
        // is valid as long as the tree holds the recorder.
        recorder = owned.get();
        h.engine->scenes.Root().AddChild(std::move(owned));
    }
    // Balances the SDL_InitSubSystem call in the constructor; SDL counts these calls for each
    // subsystem.
    ~SdlEventQueue() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode)
    {
        // Zeroing the event leaves the modifiers and the repeat flag unset, so a key is described
        // by its code and scancode alone.
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }
    static void PushText(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array, so longer text is cut off but still
        // terminated.
        SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
        SDL_PushEvent(&event);
    }
    static void PushMove(int x)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        // The vertical centre of the design area, so that only x varies between moves.
        event.motion.y = 384;
        SDL_PushEvent(&event);
    }
    // Handles the queue one event a turn, as the loop does; the number of turns taken.
    int Drain()
    {
        int turns = 0;
        while (os.HandleNextEvent() != 0) ++turns;
        return turns;
    }

    // Declared before the window layer because that is constructed from this engine; it is also
    // destroyed after it.
    testsupport::HeadlessEngine h;
    Xal::COperatingSystem os;
    SRecorder* recorder = nullptr;
};

TEST_F(SdlEventQueue, EachTypedCharacterStaysWithItsOwnKey)
{
    // SDL delivers a key press and its text as separate events. The character must already be
    // known when the press is dispatched, so the layer has to pair them first. Backspace has no
    // text event and still arrives with its control character.
    PushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    PushText("A");
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B);
    PushText("b");
    Drain();
    const std::vector<std::string> expected = {"down 16 ''", "down 65 'A'", "down 8 '\b'", "down 66 'b'"};
    EXPECT_EQ(recorder->log, expected);
}

TEST_F(SdlEventQueue, BurstOfMovesIsOneMoveAndDoesNotDelayAClick)
{
    // Ten moves become one at the last position: 509 - 512 = -3. Merging stops at the click, so
    // the press sees the position before it, and the two later moves give 710 - 512 = 198. That
    // makes three turns for thirteen events.
    for (int x = 0; x < 10; ++x) PushMove(500 + x);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&press);
    PushMove(700);
    PushMove(710);
    EXPECT_EQ(Drain(), 3);
    // Logical x = pixel - 512 at the design size.
    const std::vector<std::string> expected = {"move -3", "press 0", "move 198"};
    EXPECT_EQ(recorder->log, expected);
}

TEST_F(SdlEventQueue, KeyThatTypesWithoutVirtualKeyGetsItsRelease)
{
    // An accented key of another layout: no virtual key, but it types é.
    const SDL_Keycode accented = 0xE9;
    PushKey(SDL_KEYDOWN, accented, SDL_SCANCODE_2);
    PushText("\xC3\xA9");
    PushKey(SDL_KEYUP, accented, SDL_SCANCODE_2);
    Drain();
    const int packet = 0xE7;
    const std::vector<std::string> expected = {"down " + std::to_string(packet) + " '\xC3\xA9'",
                                               "up " + std::to_string(packet)};
    EXPECT_EQ(recorder->log, expected);
    EXPECT_EQ(h.engine->input.keys[packet], 0);
}

TEST_F(SdlEventQueue, TextFromTheInputMethodTypesEveryCharacter)
{
    PushText("\xD0\xBC\xD0\xB8\xD1\x80"); // мир, committed at once
    Drain();
    // Each of the three characters gets its own press and release, which makes six entries, with
    // presses at even places. The characters take two bytes each in UTF-8, so the text must be
    // split by character and not by byte.
    ASSERT_EQ(recorder->log.size(), 6u);
    EXPECT_EQ(recorder->log[0], "down 231 '\xD0\xBC'");
    EXPECT_EQ(recorder->log[2], "down 231 '\xD0\xB8'");
    EXPECT_EQ(recorder->log[4], "down 231 '\xD1\x80'");
    EXPECT_EQ(recorder->log[5], "up 231");
}

TEST_F(SdlEventQueue, TextOfALaterKeyIsNeverTakenByAnEarlierOne)
{
    // The arrow key types nothing, yet text is already waiting further back in the queue when it
    // is handled. It must be logged without a character, and the text must go to the q press
    // directly before it.
    PushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
    PushKey(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT);
    PushKey(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q);
    PushText("\xD0\xB9");
    Drain();
    // Code 81 is the Q key, while the character comes from the text event, so the two may belong
    // to different alphabets.
    const std::vector<std::string> expected = {"down 37 ''", "up 37", "down 81 '\xD0\xB9'"};
    EXPECT_EQ(recorder->log, expected);
}

} // namespace
