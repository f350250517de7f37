// Mouse and key input travelling down the scene tree and the claims reported back up.
#include "Engine/scene/BaseObject.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Xal::CBaseObject;
using Xal::Event;

// Writes down every event it is sent, as "name:type<-sender".
struct SLogger : CBaseObject {
    SLogger(std::string id, std::vector<std::string>& sink) : CBaseObject(std::move(id)), log(sink) {}
    // Only records and does not call the base class. In the checks below type 0 is a press, 1 a
    // release, 2 a move, 3 a key, 5 the mouse entering and 6 the mouse leaving.
    void DispatchEvent(Event event, CBaseObject* sender) override
    {
        log.push_back(GetId() + ":" + std::to_string(event.type) + "<-" + (sender ? sender->GetId() : "none"));
    }
    // A reference to the list shared by all loggers of a test, so the entries show the order of
    // events across objects.
    std::vector<std::string>& log;
};

// Claims every key it is offered.
struct SKeyTaker : SLogger {
    using SLogger::SLogger;
    // A 1 from the base class means the object is skipped, and that must stay; any other answer
    // becomes 2, the object's own claim.
    int OnKeyDown(int key) override { return CBaseObject::OnKeyDown(key) == 1 ? 1 : 2; }
};

class InputRouting : public testing::Test {
protected:
    InputRouting()
    {
        auto owned = std::make_unique<SLogger>("scene", log);
        scene = owned.get();
        // The tree owns the object from here on; the raw pointer taken before the move stays valid
        // as long as the tree keeps it.
        h.engine->scenes.Root().AddChild(std::move(owned));
    }
    // The position is the middle of the button, so x = 40 covers -10 to 90. Buttons added later
    // lie above earlier ones and are asked first.
    SLogger* Button(const char* id, float x, CBaseObject* parent = nullptr)
    {
        auto* button = new SLogger(id, log);
        button->SetSizeF(100, 100, 0);
        button->SetPositionF(x, 0, 0);
        button->SetClickable(true);
        (parent ? parent : scene)->AddChild(button);
        return button;
    }
    void MoveTo(float x, float y = 0)
    {
        h.engine->input.mouse = {x, y, 0};
        h.engine->scenes.OnMouseMove();
    }
    // Empties the list as well, so each check sees only what happened since the last one.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    testsupport::SceneFixture h;
    std::vector<std::string> log;
    SLogger* scene = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(InputRouting, OverlappingSiblingsBothSeeTheEnterButOnlyTheUpperOneTakesInput)
{
    Button("lower", 0);
    Button("upper", 40);
    MoveTo(200);
    Take();
    MoveTo(30); // inside both
    EXPECT_EQ(Take(), (Log{"upper:5<-upper", "lower:5<-lower"}));
    // Entering does not claim the move, so both buttons noticed it above. Now the upper one is
    // already entered and claims, the scene reports that, and the lower one is not asked.
    MoveTo(32);
    EXPECT_EQ(Take(), (Log{"scene:2<-upper"}));
    EXPECT_EQ(h.engine->scenes.Root().OnMouseDown(0), 3);
    EXPECT_EQ(Take(), (Log{"upper:0<-upper", "scene:0<-upper"}));
    // Leaving counts as a claim and ends the walk. The lower button therefore still believes the
    // mouse is inside until the next move reaches it.
    MoveTo(300); // the upper one leaves first, the lower one on the next move
    EXPECT_EQ(Take(), (Log{"upper:6<-upper", "scene:2<-upper"}));
    MoveTo(301);
    EXPECT_EQ(Take(), (Log{"lower:6<-lower", "scene:2<-lower"}));
}

TEST_F(InputRouting, PressWithoutAMoveIntoTheObjectIsNotClaimed)
{
    Button("button", 0);
    // The mouse is put in the middle of the button without a move being sent. An object takes a
    // press only after it has seen the mouse enter.
    h.engine->input.mouse = {0, 0, 0};
    EXPECT_EQ(h.engine->scenes.Root().OnMouseDown(0), 0);
    EXPECT_TRUE(Take().empty());
}

// The answers are 0 for not claimed, 1 for skipped because hidden or disabled, 2 for claimed by
// the object itself and 3 for claimed further down. The calls go straight to the objects, so no
// parent changes the result.
TEST_F(InputRouting, ResultCodesForHiddenDisabledAndTransparentObjects)
{
    struct STransparent : SLogger {
        using SLogger::SLogger;
        bool IsInputTransparent() const override { return true; }
    };
    SLogger* button = Button("button", 0);
    auto* glass = new STransparent("glass", log);
    glass->SetSizeF(100, 100, 0);
    glass->SetClickable(true);
    scene->AddChild(glass);
    h.engine->input.mouse = {0, 0, 0};
    EXPECT_EQ(glass->OnMouseMove(), 0);
    EXPECT_EQ(button->OnMouseMove(), 0); // entered, walk goes on
    EXPECT_EQ(button->OnMouseMove(), 2); // already inside: claimed
    button->SetVisible(false);
    EXPECT_EQ(button->OnMouseMove(), 1);
    EXPECT_EQ(button->OnMouseDown(0), 1);
    button->SetVisible(true);
    button->SetDisabled(true);
    EXPECT_EQ(button->OnKeyDown(0x41), 1);
}

TEST_F(InputRouting, KeysReachEveryVisibleObjectTopDownUntilOneClaims)
{
    Button("a", 0);
    auto* taker = new SKeyTaker("taker", log);
    scene->AddChild(taker);
    Button("b", 0);
    h.engine->input.mouse = {900, 900, 0}; // far from everything
    EXPECT_EQ(h.engine->scenes.Root().OnKeyDown(0x41), 3);
    // b is asked first and declines, the taker claims, and a is not reached. The 3 in the entry is
    // the event type of a key, not the result code 3 of the line before.
    EXPECT_EQ(Take(), (Log{"scene:3<-taker"}));
    taker->SetVisible(false);
    EXPECT_EQ(h.engine->scenes.Root().OnKeyDown(0x41), 0);
}

TEST_F(InputRouting, AClaimIsReportedOnceByTheClaimersParent)
{
    auto* group = new SLogger("group", log);
    scene->AddChild(group);
    Button("leaf", 0, group);
    MoveTo(0);
    Take();
    // The leaf answers 2, so the group reports it and answers 3. The scene sees only the 3 and
    // passes it on without an entry of its own.
    EXPECT_EQ(h.engine->scenes.Root().OnMouseUp(0), 3);
    // Each level reports its child's own claim; above that the claim travels as 3.
    EXPECT_EQ(Take(), (Log{"leaf:1<-leaf", "group:1<-leaf"}));
}

} // namespace
