// The engine's widgets reacting to mouse and keys, loaded from screen descriptions.
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/CheckBoxObject.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/InputTextObject.h"
#include "Engine/scene/ListObject.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/scene/WindowObject.h"
#include "Engine/text/LabelObject.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using Xal::CBaseObject;
using Xal::Event;

// A scene root that keeps what its widgets report (input claims, types 0 to 6, are left out).
struct SScreen : Xal::CContainerObject {
    // The id given here names the screen itself; the widgets under test are loaded as its
    // children.
    SScreen() : CContainerObject("screen") {}
    // Does not hand the event on to the base class, so whatever a widget reports to the screen
    // ends here and the tests see it unaltered.
    void DispatchEvent(Event event, CBaseObject* sender) override
    {
        // Named events are stored by name and others as their number in decimal, so one list of
        // strings can hold both "disabled_click" and "7".
        if (event.type >= Event::CheckBoxSet)
            events.push_back(event.type == Event::Named ? event.name : std::to_string(event.type));
        // Only a slider move is known to carry a float. The value is copied during the call, so
        // the sender's pointer is not kept.
        if (event.type == Event::SliderMoved && event.data) lastValue = *static_cast<float*>(event.data);
        lastSender = sender;
    }
    std::vector<std::string> events;
    float lastValue = -1.0f;
    CBaseObject* lastSender = nullptr;
};

// A slider and a text input with every part they look for.
constexpr const char* kSlider = R"(
    <object type="slider" width="200" height="20">
      <object type="image" id="back" texture="ui/track.png"/>
      <object type="image" id="fill" texture="ui/track.png" anchor="HS_ML" hot_spot="HS_ML"/>
      <object type="button" id="button" texture="ui/box/"/>
    </object>)";
// Both labels hang under the bg image and not directly under the input, so taking out the input's
// own children takes the labels along with the image.
constexpr const char* kTextInput = R"(
    <object type="input_text">
      <object type="image" id="bg" texture="ui/track.png">
        <object type="label" id="input_label" font="test" hot_spot="HS_ML"/>
        <object type="label" id="cursor_label" font="test" text="|"/>
      </object>
    </object>)";

// Gives each test its own engine with the textures and the font the descriptions name, and an
// SScreen under the scene root. Objects are centred on their position: a 100 x 40 button at the
// origin covers x from -50 to 50.
class Widgets : public testing::Test {
protected:
    Widgets()
    {
        // A button or check box names a folder as its texture, with one image for each state.
        // These files must exist before Load, and their 100 x 40 size becomes the button's size.
        for (const char* state : {"normal", "over", "clicked", "disabled", "clicked_over"})
            h.WriteImage(std::string("ui/box/") + state + ".png", 100, 40);
        h.WriteImage("ui/track.png", 200, 10);
        h.WriteImage("ui/knob.png", 20, 20);
        h.WriteImage("fonts/test.png", 16, 16);
        Xal::SFont font;
        // Lower case Latin letters and one Cyrillic letter get a glyph. Other characters the tests
        // type, such as Ω or é, have none here, and the input is still expected to keep them.
        for (char16_t id : std::u16string(u"abcdefghijklmnopqrstuvwxyzи")) {
            Xal::SGlyph g;
            g.id = id;
            g.width = g.height = 8;
            g.xadvance = 8;
            font.glyphs.push_back(g);
        }
        // Keeps the glyphs in ascending order of id, whatever order the literal above lists them
        // in.
        std::sort(font.glyphs.begin(), font.glyphs.end(), [](auto& a, auto& b) { return a.id < b.id; });
        font.lineHeight = 10;
        font.texturePath = "fonts/test.png";
        h.engine->fonts.Add("test", font);
        // Once added, the screen belongs to the scene root. The fixture never deletes it, so this
        // pointer is good only while the engine's tree stands.
        screen = new SScreen();
        h.engine->scenes.Root().AddChild(screen);
    }
    // Builds the widget under the screen and finds it again as the last child, so a description
    // must add its object at the end. The result is null when that object is not a T.
    template <typename T>
    T* Load(const char* xml)
    {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml));
        screen->LoadFromXML(doc.first_child(), screen);
        return dynamic_cast<T*>(screen->ChildAt(screen->ChildCount() - 1));
    }
    // Frames of the longest step until seconds have passed.
    void Run(float seconds)
    {
        // Run(0.2f) makes at least five frames of 40 ms. Float rounding of the sum can add one
        // more, so tests may rely on the time having passed but not on an exact number of frames.
        for (float t = 0; t < seconds; t += 0.04f) h.Frame(40);
    }
    // Moves the pointer. OnMouseMove takes no coordinates, so the position has to be in the input
    // state before the call.
    void Mouse(float x, float y)
    {
        h.engine->input.mouse = {x, y, 0};
        h.engine->scenes.OnMouseMove();
    }
    // Presses and releases at the current pointer position with no frame between, so call Mouse
    // first to choose what is hit.
    void Click(int button = 0)
    {
        h.engine->scenes.OnMouseDown(button);
        h.engine->scenes.OnMouseUp(button);
    }
    // Sends a key code with the first UTF-16 unit of the text. An empty text sends character 0,
    // for keys such as the left arrow that type nothing.
    void Type(int key, const std::u16string& typed)
    {
        h.engine->OnWindowKeyDown(key, typed.empty() ? 0 : typed[0]);
        h.engine->OnWindowKeyUp(key);
    }
    testsupport::SceneFixture h;
    SScreen* screen = nullptr;
};

// Follows a single button through hover, click, a press released elsewhere and the disabled state.
// Each step starts from the state the previous one left.
TEST_F(Widgets, ButtonClickPressMoveOutAndDisabledRelease)
{
    auto* button = Load<Xal::CButtonObject>(R"(<object type="button" texture="ui/box/" />)");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetSize().x, 100.0f);
    int clicks = 0;
    button->SetClickHandler(&clicks, [](void* data, Xal::CButtonObject*) { ++*static_cast<int*>(data); });

    Mouse(0, 0);
    EXPECT_EQ(button->GetState(), Xal::CButtonObject::Over);
    Click();
    EXPECT_EQ(clicks, 1);
    // The pointer is still on the button after the release, so it returns to Over and not to
    // Normal.
    EXPECT_EQ(button->GetState(), Xal::CButtonObject::Over);

    h.engine->scenes.OnMouseDown(0);
    EXPECT_EQ(button->GetState(), Xal::CButtonObject::Pressed);
    // The button ends at x 50, so 300 is well outside. Releasing there is not a click: the count
    // stays at 1 and the state falls back to Normal.
    Mouse(300, 0);
    h.engine->scenes.OnMouseUp(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->GetState(), Xal::CButtonObject::Normal);

    button->SetDisabled(true);
    Mouse(0, 0);
    EXPECT_EQ(button->GetState(), Xal::CButtonObject::Disabled);
    // Earlier steps may have reported events; without this the comparison with a list of one entry
    // could fail.
    screen->events.clear();
    Click();
    EXPECT_EQ(clicks, 1);
    // A disabled button does not call its handler but reports the click to its parent under a
    // name.
    EXPECT_EQ(screen->events, (std::vector<std::string>{"disabled_click"}));
}

TEST_F(Widgets, CheckBoxTogglesAndTellsItsParent)
{
    auto* box = Load<Xal::CCheckBoxObject>(R"(<object type="checkbox" texture="ui/box/" />)");
    Mouse(0, 0);
    Click();
    EXPECT_TRUE(box->IsChecked());
    Click();
    EXPECT_FALSE(box->IsChecked());
    // The first click reports type 7 for setting the box, the second type 8 for clearing it.
    EXPECT_EQ(screen->events, (std::vector<std::string>{"7", "8"}));
}

TEST_F(Widgets, ModalWindowBlocksTheButtonUnderItNonModalOnlyWhereItsChildrenClaim)
{
    for (const bool modal : {true, false}) {
        // The button spans x 150 to 250 and the window -25 to 25, so they never overlap. Whatever
        // stops the button comes from the window being modal, not from it covering the pointer.
        auto* button = Load<Xal::CButtonObject>(R"(<object type="button" texture="ui/box/" x="200"/>)");
        auto* window = Load<Xal::CWindowObject>(modal ? R"(<object type="window" modal="1" width="50" height="50"/>)"
                                                      : R"(<object type="window" width="50" height="50"/>)");
        // A window stays hidden after loading until Show is called.
        EXPECT_FALSE(window->IsVisible());
        window->Show();
        Run(0.2f); // the show transition has ended
        EXPECT_EQ(window->GetScale().x, 1.0f);
        Mouse(200, 0);
        EXPECT_EQ(button->GetState(), modal ? Xal::CButtonObject::Normal : Xal::CButtonObject::Over) << modal;
        // A modal window also stops the update walk: nothing after it is updated.
        EXPECT_EQ(window->Update(), modal ? 2 : 0);
        window->Hide();
        Run(0.2f);
        EXPECT_FALSE(window->IsVisible());
        // Both objects are destroyed and a frame is run before the next pass, so that the modal
        // window of the first pass cannot affect the second.
        button->Destroy();
        window->Destroy();
        h.Frame(16);
    }
}

TEST_F(Widgets, WindowWithDestroyOnHideLeavesTheTree)
{
    auto* window = Load<Xal::CWindowObject>(R"(<object type="window" darker="1"/>)");
    window->SetDestroyOnHide(true);
    window->Show();
    h.Frame(40);
    // One frame into the transition the darkness has begun to rise; it reaches 100 only when the
    // transition ends.
    EXPECT_GT(window->GetDarkness(), 0.0f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(window->GetDarkness(), 100.0f);
    // Counted while the window is still a child. After Hide the window pointer must not be used
    // again, so the test looks only at the number of children.
    const size_t before = screen->ChildCount();
    window->Hide();
    Run(0.2f);
    h.Frame(16);
    EXPECT_EQ(screen->ChildCount(), before - 1);
}

TEST_F(Widgets, WindowDestroyedWhileShowingTakesItsTweensWithIt)
{
    auto* window = Load<Xal::CWindowObject>(R"(<object type="window" darker="1"/>)");
    window->Show();
    // A single 40 ms frame leaves the show transition unfinished, so its tweens are still
    // registered when the window goes.
    h.Frame(40);
    EXPECT_EQ(h.engine->tweens.Count(), 3u) << "scale, alpha and darkness";
    window->Destroy();
    h.Frame(16);
    EXPECT_EQ(h.engine->tweens.Count(), 0u);
    Run(0.2f); // nothing steps the deleted window
}

TEST_F(Widgets, SliderValueFromThumbPositionDragAndMissingParts)
{
    auto* slider = Load<Xal::CSliderObject>(kSlider);
    slider->SetValue(0.75f);
    // The track is 200 wide and centred, so the thumb runs from -100 to 100 and the value is (x +
    // 100) / 200. A value of 0.75 puts it at 50.
    EXPECT_FLOAT_EQ(slider->GetThumb()->GetPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
    // Setting the value from code is reported to the parent just as a drag is.
    EXPECT_FLOAT_EQ(screen->lastValue, 0.75f);

    // Press on the track and drag to the far left; the thumb stops at the end.
    h.engine->input.mouse = {-20, 0, 0};
    // The press alone moves the thumb, with no move event before it: (-20 + 100) / 200 = 0.4.
    h.engine->scenes.OnMouseDown(0);
    EXPECT_NEAR(slider->GetValue(), 0.4f, 1e-5);
    Mouse(-400, 0);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    // Emptied after the drag, so the last entry checked below comes from the release.
    screen->events.clear();
    h.engine->scenes.OnMouseUp(0);
    EXPECT_EQ(screen->events.back(), "drag_complete");

    // The missing parts are reported while the slider loads, so the capture has to surround Load.
    testing::internal::CaptureStdout();
    auto* broken = Load<Xal::CSliderObject>(R"(<object type="slider" id="lonely" width="100"/>)");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Info: No 'back' object in slider: lonely"), std::string::npos);
    EXPECT_NE(out.find("Info: No 'fill' object in slider: lonely"), std::string::npos);
    broken->SetValue(0.5f); // does nothing, and does not crash
    h.engine->input.mouse = {0, 0, 0};
    // The handlers are called on the slider itself, which makes them run whatever the scene's hit
    // test would decide.
    broken->OnMouseDown(0);
    broken->OnMouseMove();
}

TEST_F(Widgets, TextInputTakesAllowedCharactersUpToItsLength)
{
    auto* input = Load<Xal::CInputTextObject>(kTextInput);
    Type('A', u"a"); // not focused yet
    EXPECT_EQ(input->GetText(), u"");
    Mouse(0, 0);
    Click();
    ASSERT_TRUE(input->IsFocused());
    // A space never comes first or beside another.
    for (char16_t c : std::u16string(u" abc  de")) Type(c == u' ' ? 0x20 : 0x41, std::u16string(1, c));
    // The leading space and the second of the two in the middle are dropped, which leaves six
    // characters.
    EXPECT_EQ(input->GetText(), u"abc de");
    // Backspace removes the e, the left arrow puts the cursor before the d, and the next letter
    // goes in at that place.
    Type(0x08, u"\b");
    Type(0x25, u"");
    Type(0x41, u"и");
    EXPECT_EQ(input->GetText(), u"abc иd");
    Type(0x41, u"!"); // not a character of a name
    for (char16_t c : std::u16string(u"ёé-'λ")) Type(0x41, std::u16string(1, c));
    EXPECT_EQ(input->GetText(), u"abc иёé-'d"); // the eleventh character is ignored
    // The nine characters before the d were typed or passed, so the cursor stands between the
    // apostrophe and the d.
    EXPECT_EQ(input->GetCursorIndex(), 9);
    // Six accepted characters, one backspace, the inserted и and four more make 12. The arrow and
    // the refused characters report nothing.
    EXPECT_EQ(std::count(screen->events.begin(), screen->events.end(), "11"), 12); // one per edit
    // The focus stays and the cursor follows the emptied text, so typing goes on without another
    // click. The eight characters are within the limit of ten.
    input->SetText(u"");
    for (char16_t c : std::u16string(u"Ωμέγα’ Ё")) Type(0x41, std::u16string(1, c));
    EXPECT_EQ(input->GetText(), u"Ωμέγα’ Ё");
}

TEST_F(Widgets, ListScrollLimitsThumbSizeAndSelection)
{
    // The template is the pattern for a row: AddItem replaces $name with the item's own text. The
    // height of 200 holds five rows of 40.
    const char* xml = R"(
        <object type="list">
          <template width="300" height="200" elementHeight="40" clickable="1">
            <object type="label" font="test" text="$name"/>
          </template>
          <selector><object type="image" texture="ui/track.png"/></selector>
          <object type="slider" id="slider" width="200" angle="90">
            <object type="image" id="back" texture="ui/track.png"/>
            <object type="image" id="fill" texture="ui/track.png"/>
            <object type="button" id="button" texture="ui/box/"/>
          </object>
        </object>)";
    struct Case {
        int items;
        float maxScroll;
    };
    // Ten rows are 400 high, so 400 - 200 = 200 can be scrolled, and the thumb takes 200 / 400 of
    // the 200 long track, which is 100. Five rows or one fit completely: nothing scrolls and the
    // thumb fills the track.
    for (const Case c : {Case{10, 200.0f}, Case{5, 0.0f}, Case{1, 0.0f}}) {
        auto* list = Load<Xal::CListObject>(xml);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetVisibleRows(), 5);
        for (int i = 0; i < c.items; ++i) list->AddItem({"$name"}, {"row" + std::to_string(i)});
        EXPECT_FLOAT_EQ(list->GetMaxScroll(), c.maxScroll) << c.items;
        // The length shown on the track is the thumb's size times its scale; neither number alone
        // gives it.
        const float thumb = list->GetScrollBar()->GetThumb()->GetSize().x * list->GetScrollBar()->GetThumb()->GetScale().x;
        EXPECT_FLOAT_EQ(thumb, c.maxScroll == 0.0f ? 200.0f : 100.0f) << c.items;
        // Scroll is 0 at the top and goes negative downwards, so -1000 stops at minus the maximum
        // and 50 stops at 0.
        list->SetScroll(-1000);
        EXPECT_FLOAT_EQ(list->GetScroll(), -c.maxScroll);
        list->SetScroll(50);
        EXPECT_FLOAT_EQ(list->GetScroll(), 0.0f);
        list->Destroy();
        h.Frame(16);
    }
    auto* list = Load<Xal::CListObject>(xml);
    for (int i = 0; i < 10; ++i) list->AddItem({"$name"}, {"row" + std::to_string(i)});
    // The second row: rows hang from the list's upper edge (y -100), 40 units each.
    Mouse(-100, -100 + 40 + 20);
    Click();
    ASSERT_TRUE(list->GetSelector()->IsVisible());
    // The click falls 60 below the upper edge, inside the row from 40 to 80, and the selector
    // takes that row's offset.
    EXPECT_FLOAT_EQ(list->GetSelector()->GetPosition().y, 40.0f);
    // The wheel scrolls while the mouse is over the list.
    h.engine->input.wheel = -120;
    // The frame reads the wheel, with the pointer still where the click left it. A turn of -120
    // scrolls by -60, well inside the limit of -200.
    h.Frame(16);
    EXPECT_FLOAT_EQ(list->GetScroll(), -60.0f);
}

} // namespace

namespace {

// A script may remove any child of a widget, its own parts included: the widget learns of it
// and goes on without them (the sanitizer run checks no part is used after it is deleted).
TEST_F(Widgets, PartsRemovedFromUnderAWidgetAreNotUsedAgain)
{
    auto* slider = Load<Xal::CSliderObject>(kSlider);
    auto* input = Load<Xal::CInputTextObject>(kTextInput);
    auto* label = Load<Xal::CLabelObject>(R"(<object type="label" font="test" text="abc"/>)");
    // Lets the widgets update once with their parts in place before these are taken away.
    h.Frame(40);
    for (Xal::CBaseObject* widget : std::initializer_list<Xal::CBaseObject*>{slider, input, label})
        widget->RemoveAllChilds();
    // The slider forgets its thumb as soon as the part is removed; no frame is needed for that.
    EXPECT_EQ(slider->GetThumb(), nullptr);
    // From here on the setter, the mouse, the keys and the frames each take a path that would
    // normally reach the removed parts.
    slider->SetValue(0.5f);
    Mouse(0, 0);
    Click();
    Type('A', u"a");
    label->SetText(u"abcd");
    Run(0.2f);
    // The label's text is kept apart from its children, so it can be changed and read after they
    // are gone.
    EXPECT_EQ(label->GetText(), u"abcd");
}

} // namespace
