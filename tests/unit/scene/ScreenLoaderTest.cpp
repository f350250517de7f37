/*
 * Checks how an XML screen becomes a tree of objects. Each test writes a file into the data folder
 * of a fresh headless engine, loads it into an existing object with LoadFromFile, and then looks
 * at the children, their attribute values and the printed messages. The object that loads the file
 * takes the root element's attributes, and nested object elements become its descendants.
 */
#include "Engine/scene/BaseObject.h"
#include "tests/unit/core/EngineTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

class ScreenLoader : public testing::Test {
protected:
    void Write(const std::string& path, const std::string& text)
    {
        // Parent folders are created first because an ofstream does not make them and would fail
        // without a word.
        const auto full = h.folder / "Resources" / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    std::string Order(const Xal::CBaseObject& parent)
    {
        // Lists direct children alone, in the order they are held, with a space after each name:
        // "b a c " for three children.
        std::string names;
        for (size_t i = 0; i < parent.ChildCount(); ++i) names += parent.ChildAt(i)->GetId() + " ";
        return names;
    }
    testsupport::HeadlessEngine h;
};

TEST_F(ScreenLoader, RootAttributesApplyToTheLoadingObjectAndChildrenKeepDocumentOrder)
{
    Write("xml/screens/t.xml", R"(<screen id="main" x="10" anchor="HS_UL" width="200" height="100">
        <object type="base" id="a" layer="1"/>
        <object type="base" id="b"/>
        <object type="base" id="c" layer="1"><object type="base" id="inner"/></object>
        <note>not an object</note>
      </screen>)");
    Xal::CBaseObject parent("parent");
    // The parent takes over this allocation, while the parent itself lives on the stack.
    auto* screen = new Xal::CBaseObject("screen");
    parent.AddChild(screen);
    screen->LoadFromFile("xml/screens/t.xml");
    EXPECT_EQ(screen->GetId(), "main");
    EXPECT_FLOAT_EQ(screen->GetPosition().x, 10.0f);
    EXPECT_EQ(screen->GetAnchor(), Xal::HS_UL);
    // Lower layers come first, so b, which has no layer attribute, precedes both objects on layer
    // 1. These two keep their document order, a before c. The note element adds nothing, and inner
    // is absent because it sits below c.
    EXPECT_EQ(Order(*screen), "b a c ");
    ASSERT_NE(screen->GetChild("inner", true), nullptr);
    EXPECT_EQ(screen->GetChild("inner", true)->GetParent()->GetId(), "c");
}

TEST_F(ScreenLoader, AttributeValueRules)
{
    // Numbers are read as far as they go: "12px" gives 12 and an empty sy gives a scale of 0, not
    // the default of 1. Angles are brought into a full turn, so -90 becomes 270. An empty hide and
    // "no" both leave the object visible, while "yes" hides it.
    Write("xml/screens/values.xml", R"(<screen>
        <object type="base" id="scale" sy=""/>
        <object type="base" id="px" x="12px" angle="-90"/>
        <object type="base" id="hideNo" hide="no"/>
        <object type="base" id="hideYes" hide="yes"/>
        <object type="base" id="hideEmpty" hide=""/>
        <object type="base" id="three" color="255 10 20"/>
        <object type="base" id="four" color="128 10 20 30" clickable="1" disable="true" hot_spot="HS_DR"/>
      </screen>)");
    Xal::CBaseObject screen("screen");
    testing::internal::CaptureStdout();
    screen.LoadFromFile("xml/screens/values.xml");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(screen.GetChild("scale", false)->GetScale(), Xal::Vector(1, 0, 1));
    EXPECT_FLOAT_EQ(screen.GetChild("px", false)->GetPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(screen.GetChild("px", false)->GetRotation(), 270.0f);
    EXPECT_TRUE(screen.GetChild("hideNo", false)->IsVisible());
    EXPECT_FALSE(screen.GetChild("hideYes", false)->IsVisible());
    EXPECT_TRUE(screen.GetChild("hideEmpty", false)->IsVisible());
    // A colour with three parts is refused as a whole and the object stays opaque white, with the
    // bad text repeated in the message.
    EXPECT_EQ(screen.GetChild("three", false)->GetColor(), Xal::Color(255, 255, 255, 255));
    EXPECT_NE(out.find("Info: Error: color must contain 4 elements! - 255 10 20\n"), std::string::npos) << out;
    Xal::CBaseObject* four = screen.GetChild("four", false);
    // The first of the four parts is alpha, so 128 is the opacity and 10 20 30 are red, green and
    // blue.
    EXPECT_EQ(four->GetColor(), Xal::Color(128, 10, 20, 30));
    EXPECT_TRUE(four->IsClickable());
    EXPECT_TRUE(four->IsDisabled());
    EXPECT_EQ(four->GetHotSpot(), Xal::HS_DR);
}

TEST_F(ScreenLoader, UnknownTypesAreSkippedWithTheirSubtreeAndMissingFilesChangeNothing)
{
    Write("xml/screens/bad.xml", R"(<screen>
        <object type="sprocket" id="odd"><object type="base" id="lost"/></object>
        <object id="untyped"/>
        <object type="base" id="kept"/>
      </screen>)");
    Xal::CBaseObject screen("screen");
    testing::internal::CaptureStdout();
    screen.LoadFromFile("xml/screens/bad.xml");
    // Loading a file that does not exist into the same object must keep both the child from the
    // first load and the object's id.
    screen.LoadFromFile("xml/screens/missing.xml");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Order(screen), "kept ");
    EXPECT_NE(out.find("Info: Type is not registered! 'sprocket'\n"), std::string::npos);
    EXPECT_NE(out.find("Info: Type is not registered! ''\n"), std::string::npos);
    EXPECT_NE(out.find("Info: Error: no such file - xml/screens/missing.xml\n"), std::string::npos);
    EXPECT_EQ(screen.GetId(), "screen");
}

} // namespace
