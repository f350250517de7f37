/*
 * Turns the text of an input script into a list of events, one for each line it can read, and
 * collects a message for each line it cannot, so a bad line does not stop the rest. The events
 * keep the order of their lines; sorting them by frame is a separate step that the caller asks
 * for. The key lookup stands apart from both and turns a virtual key number back into an SDL key
 * code by trying candidates. No state is shared between calls.
 */
#include "tools/autoplay/InputScript.h"

#include "Engine/core/sdl/KeyMap.h"

#include <algorithm>
#include <sstream>

namespace autoplay {

// Messages are appended to errors and nothing is cleared, so one list can gather the problems of
// several sources.
std::vector<SScriptEvent> ParseInputScript(const std::string& source, std::vector<std::string>& errors)
{
    std::vector<SScriptEvent> events;
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The cut comes before the words are split, so typed text cannot hold a '#': "10 text a#b"
        // types "a".
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        SScriptEvent event;
        std::string verb;
        if (!(words >> event.frame)) {
            // A blank or comment-only line is skipped without a message; '\r' counts as blank
            // because getline leaves it in place when lines end in "\r\n".
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                errors.push_back("line " + std::to_string(number) + ": expected a frame number");
            continue;
        }
        words >> verb;
        bool ok = true;
        if (verb == "move") {
            event.kind = SScriptEvent::Kind::Move;
            ok = static_cast<bool>(words >> event.x >> event.y);
        } else if (verb == "down" || verb == "up") {
            event.kind = verb == "down" ? SScriptEvent::Kind::Down : SScriptEvent::Kind::Up;
            ok = static_cast<bool>(words >> event.value) && (event.value == 0 || event.value == 2);
        } else if (verb == "key") {
            event.kind = SScriptEvent::Kind::Key;
            std::string code;
            ok = static_cast<bool>(words >> code);
            if (ok) {
                try {
                    // Base 0 reads the prefix too: "0x1B" and "27" both give 27. std::stoi throws
                    // on a word that is no number or does not fit an int, and both cases become a
                    // reported line.
                    event.value = std::stoi(code, nullptr, 0);
                } catch (...) {
                    ok = false;
                }
            }
        } else if (verb == "text") {
            event.kind = SScriptEvent::Kind::Text;
            // Takes the rest of the line with its inner spaces, so "5 text hello world" types
            // "hello world". With nothing after the verb the text stays empty and the line is
            // rejected.
            std::getline(words >> std::ws, event.text);
            while (!event.text.empty() && (event.text.back() == '\r' || event.text.back() == ' ')) event.text.pop_back();
            ok = !event.text.empty();
        } else if (verb == "wheel") {
            event.kind = SScriptEvent::Kind::Wheel;
            ok = static_cast<bool>(words >> event.value);
        } else if (verb == "close") {
            event.kind = SScriptEvent::Kind::Close;
        } else {
            ok = false;
        }
        // A negative frame reads as a number, so it is refused only here.
        if (!ok || event.frame < 0) {
            errors.push_back("line " + std::to_string(number) + ": cannot read \"" + line + "\"");
            continue;
        }
        events.push_back(event);
    }
    return events;
}

// The first candidate that maps forward to the number wins; a number that none of the candidates
// produces gives SDLK_UNKNOWN.
SDL_Keycode SdlKeyFromVirtualKey(int virtualKey)
{
    // Searching the forward table keeps the two directions from drifting apart.
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_LSHIFT, SDLK_LCTRL, SDLK_LALT, SDLK_PAUSE,
                            SDLK_CAPSLOCK, SDLK_ESCAPE, SDLK_SPACE, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_END, SDLK_HOME,
                            SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_INSERT, SDLK_DELETE, SDLK_KP_0,
                            SDLK_KP_MULTIPLY, SDLK_KP_PLUS, SDLK_KP_MINUS, SDLK_KP_PERIOD, SDLK_KP_DIVIDE,
                            SDLK_SEMICOLON, SDLK_EQUALS, SDLK_COMMA, SDLK_MINUS, SDLK_PERIOD, SDLK_SLASH,
                            SDLK_BACKQUOTE, SDLK_LEFTBRACKET, SDLK_BACKSLASH, SDLK_RIGHTBRACKET, SDLK_QUOTE})
        if (Xal::VirtualKeyFromSdl(key) == virtualKey) return key;
    for (SDL_Keycode key = SDLK_a; key <= SDLK_z; ++key)
        if (Xal::VirtualKeyFromSdl(key) == virtualKey) return key;
    for (SDL_Keycode key = SDLK_0; key <= SDLK_9; ++key)
        if (Xal::VirtualKeyFromSdl(key) == virtualKey) return key;
    for (SDL_Keycode key = SDLK_F1; key <= SDLK_F12; ++key)
        if (Xal::VirtualKeyFromSdl(key) == virtualKey) return key;
    // SDL numbers keypad 0 after keypad 9, so it cannot join this range and stands in the list
    // above.
    for (SDL_Keycode key = SDLK_KP_1; key <= SDLK_KP_9; ++key)
        if (Xal::VirtualKeyFromSdl(key) == virtualKey) return key;
    return SDLK_UNKNOWN;
}

void OrderByFrame(std::vector<SScriptEvent>& events)
{
    // The sort must be stable: with "5 down 0" followed by "5 up 0", a plain sort could put the
    // release before its press.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

} // namespace autoplay
