#pragma once

#include <string>
#include <utility>

namespace Xal {

// What an object reports upward through DispatchEvent.
struct Event {
    enum Type {
        MouseDown = 0,
        MouseUp = 1,
        MouseMoveClaimed = 2,
        KeyDown = 3,
        KeyUp = 4,
        MouseEnter = 5,
        MouseLeave = 6,
        CheckBoxSet = 7,
        CheckBoxCleared = 8,
        WindowConfirmed = 9,
        SliderMoved = 10,
        TextChanged = 11,
        Named = 12,
    };

    // An input event of the given type.
    Event(int eventType = MouseDown, void* payload = nullptr) : data(payload), type(eventType) {}
    // A named event ("disabled_click", "drag_complete", ...).
    Event(std::string eventName, void* payload = nullptr) : name(std::move(eventName)), data(payload), type(Named) {}
    Event(const char* eventName, void* payload = nullptr) : Event(std::string(eventName), payload) {}
    // Copies keep a payload the event holds itself pointing at their own copy of it.
    Event(const Event& other) : name(other.name), data(other.data), type(other.type), text(other.text), held(other.held)
    {
        if (other.data == &other.held) data = &held;
    }
    Event& operator=(const Event& other)
    {
        name = other.name;
        type = other.type;
        text = other.text;
        held = other.held;
        data = other.data == &other.held ? &held : other.data;
        return *this;
    }

    // Events made by scripts carry a number or a text, never an address: a number is held
    // by the event and data points at it as an int (as "load_level" reads it).
    void HoldNumber(int value)
    {
        held = value;
        data = &held;
    }

    std::string name = "Base Event";
    void* data = nullptr;
    int type = MouseDown;
    std::string text; // a script event's text payload

private:
    int held = 0;
};

// What the mouse and key handlers return.
namespace InputResult {
constexpr int NotHandled = 0;     // the caller goes on with the next object
constexpr int Ignored = 1;        // invisible or disabled
constexpr int Handled = 2;        // claimed by the object itself
constexpr int ByDescendant = 3;   // claimed below it, already reported upward
} // namespace InputResult

} // namespace Xal
