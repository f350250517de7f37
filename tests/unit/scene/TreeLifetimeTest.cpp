// Changes a script can make to the tree while it runs: every object is freed exactly once,
// nothing keeps a pointer to a child that left, and no pass walks freed or missing
// children. Run under AddressSanitizer these cases also prove that no freed memory is read.
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <functional>
#include <utility>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using Xal::CBaseObject;

// A node that runs a callback once, during its next update.
class Scripted : public CBaseObject {
public:
    using CBaseObject::CBaseObject;
    int Update() override
    {
        if (onUpdate) {
            // The callback is moved out before it runs, so it fires once and may even set a new
            // onUpdate without destroying the function being run.
            const std::function<void(Scripted&)> run = std::exchange(onUpdate, nullptr);
            run(*this);
        }
        // Runs even when the callback has emptied the parent or destroyed this node, so these
        // cases need the node's memory to stay valid until its own update has returned.
        return CBaseObject::Update();
    }
    std::function<void(Scripted&)> onUpdate;
};

// Two parts at the top, body and leg, with arm nested in body. The cases rely on this shape:
// taking out arm and leg must leave exactly one part, and that one without parts of its own.
const char* kClip = R"(<clips><walk time="1">
  <part name="body" texture="images/a.png"><key time="0"/><key time="1" x="10"/>
    <movingPart name="arm" texture="images/a.png"><key time="0"/></movingPart>
  </part>
  <part name="leg" texture="images/a.png"><key time="0"/></part>
</walk></clips>)";

class TreeLifetime : public testing::Test, public testsupport::SceneFixture {
public: // the cases below are lambdas that take the fixture
    TreeLifetime() { WriteImage("images/a.png", 4, 4); }
    // Each case builds under a stage of its own, taken out of the engine's tree afterwards.
    CBaseObject& Root() { return *stage; }
    // Builds a playing, looping clip under the stage. The XML document is gone when this returns,
    // so the clip has to take what it needs during LoadFromNode.
    Xal::CClip& AttachClip()
    {
        pugi::xml_document document;
        document.load_string(kClip);
        auto* clip = new Xal::CClip("clip");
        clip->LoadFromNode(document.document_element(), "");
        clip->SetAnimType(Xal::ForwardLoop);
        clip->Play(true);
        Root().AddChild(clip);
        return *clip;
    }
    // The parent owns the new node. The reference stays valid only while the node is in a tree, so
    // callbacks set on it must not outlive that.
    Scripted& AttachScripted(CBaseObject& parent, const char* name)
    {
        auto* node = new Scripted(name);
        parent.AddChild(node);
        return *node;
    }
    // Each frame is a 40 ms update and a draw, so both passes walk the changed tree. The cases run
    // two or three, enough for a delayed removal to happen and for a later pass to meet what is
    // left.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) Frame(40);
    }
    // Set anew for each case by the loop at the end of the test. Root must not be called before
    // that.
    CBaseObject* stage = nullptr;
};

TEST_F(TreeLifetime, ChangesDuringPassesNeverReachFreedObjects)
{
    struct SCase {
        const char* name;
        std::function<void(TreeLifetime&)> run;
    };
    // Each case gets the fixture, builds a small tree, changes it from outside or from within an
    // update, and runs frames. The expectations cover the visible result; a stale pointer shows up
    // as a read of freed memory during those frames.
    const SCase cases[] = {
        {"a child destroyed while it waits to be attached is never attached",
         [](TreeLifetime& t) {
             Scripted& parent = t.AttachScripted(t.Root(), "parent");
             Scripted& adder = t.AttachScripted(parent, "adder");
             // The callback runs while parent is walking its children, so the new child is put on
             // hold and not inserted at once. GetChild finds it all the same, which lets the
             // callback destroy it before it was ever attached.
             adder.onUpdate = [&parent](Scripted&) {
                 parent.AddChild(new CBaseObject("waiting")); // parent is walking its children
                 CBaseObject* waiting = parent.GetChild("waiting", false);
                 ASSERT_NE(waiting, nullptr);
                 waiting->Destroy();
             };
             t.Frames(3);
             EXPECT_EQ(parent.GetChild("waiting", false), nullptr);
             // The one child left is adder.
             EXPECT_EQ(parent.ChildCount(), 1u);
         }},
        {"a clip part destroyed by name is forgotten by the clip",
         [](TreeLifetime& t) {
             Xal::CClip& clip = t.AttachClip();
             // Deep lookup is needed because arm is a child of body and not of the clip itself.
             clip.GetChild("arm", true)->Destroy();
             clip.GetChild("leg", true)->Destroy();
             t.Frames(3);
             ASSERT_EQ(clip.Parts().size(), 1u);
             // Arm was removed from body's list as well: a nested part has to be forgotten by its
             // own parent part, not by the top clip.
             EXPECT_TRUE(clip.Parts()[0]->Parts().empty());
         }},
        {"a clip part's image destroyed by name is forgotten by the part",
         [](TreeLifetime& t) {
             Xal::CClip& clip = t.AttachClip();
             Xal::CClip* body = clip.Parts()[0];
             // The part keeps a separate pointer to its image child, which must become null when
             // the child goes.
             body->GetChild("image", false)->Destroy();
             t.Frames(3);
             EXPECT_EQ(body->Image(), nullptr);
         }},
        {"emptying a clip forgets every part",
         [](TreeLifetime& t) {
             Xal::CClip& clip = t.AttachClip();
             clip.RemoveAllChilds();
             t.Frames(3);
             EXPECT_TRUE(clip.Parts().empty());
         }},
        {"emptying an animated object forgets its frame view",
         [](TreeLifetime& t) {
             auto* fire = new Xal::CAnimatedObject("fire");
             t.Root().AddChild(fire);
             fire->Init("images/a.png", 3, 0.01f, "forwardLoop", 0);
             fire->Play();
             // The object is still playing when its children go, so the following updates and
             // draws run the animation without a view.
             fire->RemoveAllChilds();
             t.Frames(3);
             EXPECT_EQ(fire->FrameView(), nullptr);
             // A hit test has to cope with the absent view and simply answer no.
             EXPECT_FALSE(fire->IsContains({0, 0, 0}));
         }},
        {"a child's update that empties its parent ends the pass safely",
         [](TreeLifetime& t) {
             Scripted& parent = t.AttachScripted(t.Root(), "parent");
             t.AttachScripted(parent, "low");
             Scripted& emptier = t.AttachScripted(parent, "emptier");
             t.AttachScripted(parent, "high");
             // The emptier sits between two siblings, so the list is emptied when low has had its
             // turn and high has not. The pass must end there and neither step on to high nor run
             // past the end of the list.
             emptier.onUpdate = [&parent](Scripted&) { parent.RemoveAllChilds(); };
             t.Frames(2);
             EXPECT_EQ(parent.ChildCount(), 0u);
         }},
        {"an object destroys itself after its parent emptied the list during the pass",
         [](TreeLifetime& t) {
             Scripted& parent = t.AttachScripted(t.Root(), "parent");
             Scripted& child = t.AttachScripted(parent, "child");
             // The node is given up twice, first by its parent and then by itself, and must still
             // be freed once. It also has to live on after the first, because its callback is
             // still running.
             child.onUpdate = [&parent](Scripted& self) {
                 parent.RemoveAllChilds();
                 self.Destroy();
             };
             t.Frames(2);
             EXPECT_EQ(parent.ChildCount(), 0u);
         }},
        {"a child taken by another parent after its own emptied the list lives on there",
         [](TreeLifetime& t) {
             Scripted& parent = t.AttachScripted(t.Root(), "parent");
             auto* rescued = new Xal::CGraphicsObject("rescued");
             rescued->SetTexture("images/a.png");
             parent.AddChild(rescued);
             Scripted& emptier = t.AttachScripted(parent, "emptier");
             // Children taken out during a pass are not freed at once, which is why rescued can
             // still be handed to the stage here. Its new parent then cancels the pending
             // deletion, and the frames that follow update and draw it there.
             emptier.onUpdate = [&parent, rescued, &t](Scripted&) {
                 parent.RemoveAllChilds();   // rescued goes with them...
                 t.Root().AddChild(rescued); // ...unless another parent takes it during the pass
             };
             t.Frames(3);
             EXPECT_EQ(parent.ChildCount(), 0u);
             EXPECT_EQ(rescued->GetParent(), &t.Root());
         }},
        {"an ancestor cannot be added under its descendant",
         [](TreeLifetime& t) {
             Scripted& top = t.AttachScripted(t.Root(), "top");
             Scripted& middle = t.AttachScripted(top, "middle");
             Scripted& bottom = t.AttachScripted(middle, "bottom");
             testing::internal::CaptureStdout();
             // Tried outside any pass first, then again from within middle's update, where
             // additions are put on hold. Accepting either would make a loop of parents that no
             // walk could leave.
             bottom.AddChild(&top);
             middle.onUpdate = [&top](Scripted& self) { self.GetChild("bottom", false)->AddChild(&top); };
             t.Frames(2);
             const std::string out = testing::internal::GetCapturedStdout();
             EXPECT_NE(out.find("Info: Object - top contains bottom and cannot become its child!"), std::string::npos)
                 << out;
             // The message alone could come from one of the two attempts; the unchanged parent and
             // the empty bottom show that both were refused.
             EXPECT_EQ(top.GetParent(), &t.Root());
             EXPECT_EQ(bottom.ChildCount(), 0u);
         }},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        stage = new CBaseObject("stage");
        engine->scenes.Root().AddChild(stage);
        test.run(*this);
        // RemoveChild hands the stage back without freeing it, so the delete below is the one that
        // frees it, along with whatever the case left under it. Deleting it while still attached
        // would leave the root with a dangling child.
        engine->scenes.Root().RemoveChild(stage);
        delete stage;
    }
}

} // namespace
