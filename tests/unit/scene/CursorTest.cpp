// The software cursor: the picture of its first state, drawn at the mouse after the scene.
#include "Engine/scene/GraphicsObject.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Cursor, ShownCursorIsDrawnLastAtTheMouseWithTheFirstStatesPicture)
{
    testsupport::SceneFixture h;
    h.WriteImage("images/cursor.png", 32, 32);
    h.WriteImage("images/box.png", 64, 64);
    auto* box = new Xal::CGraphicsObject("box");
    box->SetTexture("images/box.png");
    h.engine->scenes.Root().AddChild(box);
    h.engine->input.mouse = {100, 50, 0};

    h.Frame(16); // hidden: only the scene is drawn
    ASSERT_FALSE(h.Device().draws.empty());
    const Xal::CTexture* boxTexture = h.Device().draws.back().texture;

    h.engine->cursor.SetCursorVisible(true);
    h.Frame(16);
    const auto& last = h.Device().draws.back();
    EXPECT_NE(last.texture, boxTexture);
    ASSERT_EQ(last.vertices.size(), 4u);
    const float flipY = h.engine->render.FlipY();
    // Hot spot at the upper left, three quarters of the picture's size.
    EXPECT_FLOAT_EQ(last.vertices[0].x, 100.0f);
    EXPECT_FLOAT_EQ(flipY - last.vertices[0].y, 50.0f);
    EXPECT_FLOAT_EQ(last.vertices[3].x, 124.0f);
    EXPECT_FLOAT_EQ(flipY - last.vertices[3].y, 74.0f);
}

} // namespace
