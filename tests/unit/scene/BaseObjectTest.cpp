/*
 * Builds small trees of scene nodes and checks their drawing order, placement, inherited opacity,
 * lookup and lifetime. A parent takes over the nodes attached to it, and RemoveChild gives them
 * back to the caller. Changes made between passes show at once, while children added or reordered
 * during a parent's Update wait for its next pass. Destroy only marks a node, and a later pass of
 * its parent removes it.
 */
#include "Engine/core/SineTable.h"
#include "Engine/scene/BaseObject.h"

#include <gtest/gtest.h>

namespace {

using Xal::CBaseObject;
using Xal::Vector;

// A node that records what its passes saw, and can run a callback during its update.
class Probe : public CBaseObject {
public:
    using CBaseObject::CBaseObject;
    int Update() override
    {
        // The callback runs before the count goes up, so a test can pick out the first pass with
        // updates == 0.
        if (onUpdate) onUpdate(*this);
        ++updates;
        return CBaseObject::Update();
    }
    std::function<void(Probe&)> onUpdate;
    int updates = 0;
};

// Joins the ids in child order, so "cab" means that c comes first and b last. Children still
// waiting to be attached do not appear.
std::string Order(const CBaseObject& parent)
{
    std::string names;
    for (size_t i = 0; i < parent.ChildCount(); ++i) names += parent.ChildAt(i)->GetId();
    return names;
}

// The layer is set before attaching, so the child takes its sorted place as it joins. The parent
// owns it; the pointer is only for looking at it.
CBaseObject* Add(CBaseObject& parent, const char* name, int layer = 0)
{
    auto* child = new CBaseObject(name);
    child->SetLayer(layer);
    parent.AddChild(child);
    return child;
}

class SceneTree : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the table is filled before any node is
    // built.
    static void SetUpTestSuite() { Xal::SineTable::Fill(); }
    CBaseObject root{"root"};
};

TEST_F(SceneTree, EqualLayersKeepAttachOrderWhateverASiblingDoes)
{
    Add(root, "a");
    Add(root, "b");
    CBaseObject* c = Add(root, "c");
    c->SetLayer(-1);
    EXPECT_EQ(Order(root), "cab");
    c->SetLayer(0); // a stable sort keeps the current order of equal layers
    EXPECT_EQ(Order(root), "cab");
    // Layer 7 puts c behind a and b. The new d has layer 0 and goes after its equals but before c,
    // which gives "abdc".
    c->SetLayer(7);
    Add(root, "d");
    EXPECT_EQ(Order(root), "abdc");
}

TEST_F(SceneTree, BringForwardUsesTheHighestLayerEverGivenEvenAfterRemoval)
{
    Add(root, "a", 0);
    Add(root, "b", 3);
    CBaseObject* top = Add(root, "c", 5);
    CBaseObject* x = Add(root, "x", 0);
    // One above the highest layer given so far: 5 + 1 = 6. The same rule then gives y 6 + 1 = 7.
    x->BringForward();
    EXPECT_EQ(x->GetLayer(), 6);
    ASSERT_TRUE(root.RemoveChild(top));
    // A removed child belongs to the caller, so the test has to free it.
    delete top;
    CBaseObject* y = Add(root, "y", 0);
    y->BringForward();
    EXPECT_EQ(y->GetLayer(), 7);
    EXPECT_EQ(Order(root), "abxy");
}

TEST_F(SceneTree, BringBackwardGivesLayerZeroBehindNoNegativeSibling)
{
    Add(root, "n", -2);
    CBaseObject* a = Add(root, "a", 4);
    Add(root, "b", 1);
    // The layer becomes 0, not one less than the lowest sibling, so n at -2 still comes first.
    a->BringBackward();
    EXPECT_EQ(a->GetLayer(), 0);
    EXPECT_EQ(Order(root), "nab");
    CBaseObject* b = root.GetChild("b", false);
    // Before n means -2 - 1 = -3. Placing a after b then gives -3 + 1 = -2, equal to n, and n
    // keeps its earlier place among equals.
    b->BringBefore(root.GetChild("n", false));
    EXPECT_EQ(b->GetLayer(), -3);
    a->BringAfter(b);
    EXPECT_EQ(a->GetLayer(), -2);
    EXPECT_EQ(Order(root), "bna");
}

TEST_F(SceneTree, AnchorIsMeasuredFromTheParentsHotSpot)
{
    const struct {
        // The upper left corner of a 200 by 100 parent lies at (-100, -50) from its middle, so
        // (10, 20) becomes (-90, -30). From the lower right corner it is (-200, -100), which gives
        // (-190, -80). The child's own position stays as it was set.
        int parentHotSpot;
        Vector expected;
    } cases[] = {{Xal::HS_MID, {-90, -30}}, {Xal::HS_UL, {10, 20}}, {Xal::HS_DR, {-190, -80}}};
    for (const auto& c : cases) {
        CBaseObject parent("parent");
        parent.SetHotSpot(c.parentHotSpot);
        parent.SetSize({200, 100, 0});
        auto* child = new CBaseObject("child");
        child->SetAnchor(Xal::HS_UL);
        child->SetPosition({10, 20, 0});
        parent.AddChild(child);
        EXPECT_FLOAT_EQ(child->GetTransform().position.x, c.expected.x) << c.parentHotSpot;
        EXPECT_FLOAT_EQ(child->GetTransform().position.y, c.expected.y) << c.parentHotSpot;
        EXPECT_EQ(child->GetPosition(), Vector(10, 20, 0));
    }
}

TEST_F(SceneTree, ARootIsPlacedExactlyWhereRequested)
{
    CBaseObject lone("lone");
    // Without a parent there is no size to measure from, so the anchor changes nothing.
    lone.SetAnchor(Xal::HS_UL);
    lone.SetPosition({10, 20, 0});
    EXPECT_EQ(lone.GetTransform().position, Vector(10, 20, 0));
}

TEST_F(SceneTree, RotationIsCorrectedOneTurnAtMost)
{
    // At most one turn is added or taken away, so values further out stay outside 0 to 360: 725
    // becomes 365 and -400 becomes -40. Exactly 360 becomes 0.
    const std::pair<float, float> cases[] = {{-30, 330}, {725, 365}, {360, 0}, {0, 0}, {-400, -40}, {90, 90}};
    for (const auto& [set, stored] : cases) {
        root.SetRotation(set);
        EXPECT_FLOAT_EQ(root.GetRotation(), stored) << set;
    }
}

TEST_F(SceneTree, ChildrenInheritOpacityOnlyAndGetItBack)
{
    CBaseObject* child = Add(root, "child");
    child->SetColor(Xal::Color(255, 10, 20, 30));
    CBaseObject* grandchild = Add(*child, "grandchild");
    grandchild->SetColor(Xal::Color(128, 1, 2, 3));
    root.SetColor(Xal::Color(128, 255, 255, 255));
    EXPECT_EQ(child->GetColor(), Xal::Color(128, 10, 20, 30));
    EXPECT_EQ(grandchild->GetColor(), Xal::Color(64, 1, 2, 3)); // 128/255*128 truncated
    // Getting 128 back from 64 works only if each node keeps its own opacity apart from the
    // inherited one; undoing the product would lose what was truncated.
    root.SetColor(Xal::Color(255, 255, 255, 255));
    EXPECT_EQ(child->GetColor(), Xal::Color(255, 10, 20, 30));
    EXPECT_EQ(grandchild->GetColor(), Xal::Color(128, 1, 2, 3));
}

TEST_F(SceneTree, ChildAddedDuringTheParentsPassWaitsForTheNextPass)
{
    auto* busy = new Probe("busy");
    busy->onUpdate = [this](Probe& self) {
        if (self.updates == 0) root.AddChild(new CBaseObject("late"));
    };
    root.AddChild(busy);
    root.Update();
    // Until the next pass the new child can be found by name, but it has no parent and is not
    // counted among the children.
    EXPECT_EQ(Order(root), "busy");
    ASSERT_NE(root.GetChild("late", false), nullptr);
    EXPECT_EQ(root.GetChild("late", false)->GetParent(), nullptr);
    root.Update();
    EXPECT_EQ(Order(root), "busylate");
    EXPECT_EQ(root.GetChild("late", false)->GetParent(), &root);
}

TEST_F(SceneTree, ReorderDuringAPassIsAppliedOnTheNextPass)
{
    CBaseObject* a = Add(root, "a");
    auto* b = new Probe("b");
    root.AddChild(b);
    b->onUpdate = [a](Probe& self) {
        // Sorting the children while the parent walks them could skip one or visit it twice, so
        // the new layer takes effect in the order on the next pass.
        if (self.updates == 0) a->BringForward();
    };
    root.Update();
    EXPECT_EQ(Order(root), "ab");
    root.Update();
    EXPECT_EQ(Order(root), "ba");
}

TEST_F(SceneTree, DestroyIsAlwaysDeferredAndADetachedObjectIsSweptOnceAttached)
{
    CBaseObject* doomed = Add(root, "doomed");
    Add(root, "kept");
    doomed->Destroy();
    EXPECT_EQ(root.GetChild("doomed", false), doomed); // still in the tree until the pass
    root.Update();
    EXPECT_EQ(Order(root), "kept");

    // Destroyed before it has a parent (its own init script did it): it lives on for the
    // code holding it, and the pass after its attachment sweeps it.
    auto lone = std::make_unique<CBaseObject>("lone");
    // This flag outlives the object, so it can still be read after the sweep has deleted the node.
    const auto alive = lone->LifeSignal().Watch();
    lone->Destroy();
    EXPECT_TRUE(*alive);
    EXPECT_TRUE(lone->IsDestroyed());
    // Ownership must pass to the root here, since the sweep deletes the object and a second owner
    // would delete it again.
    root.AddChild(lone.release());
    root.Update();
    EXPECT_FALSE(*alive);
    EXPECT_EQ(Order(root), "kept");

    // A root is never deleted by Destroy (the scenes container is a member of the engine).
    CBaseObject top("top");
    top.Destroy();
    EXPECT_TRUE(top.IsDestroyed());
}

TEST_F(SceneTree, AddChildRefusesNothingAndItselfAndMovesFromAnOldParent)
{
    testing::internal::CaptureStdout();
    root.AddChild(static_cast<CBaseObject*>(nullptr));
    root.AddChild(&root);
    CBaseObject other("other");
    CBaseObject* child = Add(other, "child");
    // Attaching takes the child away from its old parent first. Otherwise both parents would hold
    // it and both would free it.
    root.AddChild(child);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Info: Child is NULL!\nInfo: You try to add object as his child! root\n"
                   "Info: Object - child was already added to parent other!'\n");
    EXPECT_EQ(other.ChildCount(), 0u);
    EXPECT_EQ(child->GetParent(), &root);
}

TEST_F(SceneTree, GetChildSearchesDepthFirstWhenAsked)
{
    CBaseObject* a = Add(root, "a");
    Add(*a, "deep");
    Add(root, "deep2");
    // Without the deep search only direct children count. Names must match whole and by case, so
    // neither "deep2" nor "Deep" answers for "deep".
    EXPECT_EQ(root.GetChild("deep", false), nullptr);
    EXPECT_EQ(root.GetChild("deep", true)->GetParent(), a);
    EXPECT_EQ(root.GetChild("Deep", true), nullptr);
}

TEST_F(SceneTree, HitTestFollowsRotationScaleAndNestedPlacement)
{
    CBaseObject* box = Add(root, "box");
    // The box is centred on its position, so it covers x 150 to 250 and y -10 to 10. Turned by 90
    // degrees it covers x 190 to 210 and y -50 to 50. Doubling the root's scale moves the inner
    // point (200, 45) to (400, 90).
    box->SetSize({100, 20, 0});
    box->SetPosition({200, 0, 0});
    EXPECT_TRUE(box->IsContains({200, 0, 0}));
    EXPECT_TRUE(box->IsContains({245, 5, 0}));
    EXPECT_FALSE(box->IsContains({200, 15, 0}));
    box->SetRotation(90);
    EXPECT_TRUE(box->IsContains({200, 45, 0}));
    EXPECT_FALSE(box->IsContains({245, 5, 0}));
    root.SetScale({2, 2, 1});
    EXPECT_TRUE(box->IsContains({400, 90, 0}));
    // A node without size contains no point, not even its own origin.
    CBaseObject flat("flat");
    EXPECT_FALSE(flat.IsContains({0, 0, 0}));
}

TEST_F(SceneTree, RemoveChildHandsTheObjectBack)
{
    CBaseObject* a = Add(root, "a");
    std::unique_ptr<CBaseObject> back(root.RemoveChild("a"));
    EXPECT_EQ(back.get(), a);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
    // Asking for a name that is no longer there gives null, so callers have to check the result.
    EXPECT_EQ(root.RemoveChild("a"), nullptr);
}

} // namespace
