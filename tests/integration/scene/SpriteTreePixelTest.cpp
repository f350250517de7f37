// A rotated, scaled, half-transparent sprite tree drawn by real OpenGL (offscreen).
#include "Engine/core/Engine.h"
#include "Engine/core/sdl/SdlOperatingSystem.h"
#include "Engine/render/PngWriter.h"
#include "Engine/scene/GraphicsObject.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};

class GlSpriteTree : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        folder = fs::temp_directory_path() / ("xal-sprite-pixels-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Resources/images");
        WriteSolid("images/white.png", 20, 20, 255, 255, 255);
        WriteSolid("images/red.png", 10, 10, 255, 0, 0);
        Xal::SEngineSetup setup;
        setup.workingFolder = folder.string();
        setup.makeOperatingSystem = [](Xal::CEngine& e) { return std::make_unique<Xal::COperatingSystem>(e); };
        engine = std::make_unique<Xal::CEngine>(std::move(setup));
        engine->Configure();
        if (!engine->Start() || !engine->render.HasDevice()) GTEST_SKIP() << "no OpenGL context available";
    }
    void TearDown() override
    {
        engine.reset();
        fs::remove_all(folder);
    }
    void WriteSolid(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b)
    {
        std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
            pixels[i + 3] = 255;
        }
        Xal::WritePng((folder / "Resources" / path).string(), pixels.data(), w, h);
    }
    // Draws one frame and reads it back; logical (x, y) -> pixel (x + 512, y + 384).
    void DrawFrame()
    {
        engine->render.BeginFrame();
        engine->scenes.Draw();
        engine->render.Flush(true);
        ASSERT_TRUE(engine->render.ReadFrame(frame, width, height));
        engine->render.EndFrame();
    }
    Pixel At(float x, float y) const
    {
        const size_t i = (size_t(y + 384) * size_t(width) + size_t(x + 512)) * 4;
        return {frame[i], frame[i + 1], frame[i + 2]};
    }

    fs::path folder;
    std::unique_ptr<Xal::CEngine> engine;
    std::vector<uint8_t> frame;
    int width = 0;
    int height = 0;
};

TEST_F(GlSpriteTree, ChildFollowsRotationScaleAndHalfOpacityOfItsParent)
{
    // Parent: a white 20x20 square at (100, 0), scaled 4x (80x80 on screen), rotated 90
    // degrees, half transparent. Child: a red square whose top-left corner sits on the
    // parent's centre (anchor upper-left, parent pivot mid), so after the parent's rotation
    // by 90 degrees clockwise (y is down) it shows below-left of the parent's centre.
    auto* parent = new Xal::CGraphicsObject("parent");
    parent->SetTexture("images/white.png");
    parent->SetPosition({100, 0, 0});
    parent->SetScale({4, 4, 1});
    parent->SetRotation(90);
    auto* child = new Xal::CGraphicsObject("child");
    child->SetTexture("images/red.png");
    child->SetHotSpot(Xal::HS_UL);
    child->SetAnchor(Xal::HS_UL);
    child->SetPosition({10, 10, 0}); // from the parent's upper-left corner: its centre
    parent->AddChild(child);
    parent->SetColor(Xal::Color(128, 255, 255, 255)); // reaches the child's opacity too
    engine->scenes.Root().AddChild(parent);
    DrawFrame();

    const auto near = [](Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
    };
    // Parent alone, half white over black.
    const Pixel parentOnly = At(130, -30);
    EXPECT_TRUE(near(parentOnly, 128, 128, 128)) << parentOnly.r << " " << parentOnly.g << " " << parentOnly.b;
    // Child: local +x maps to screen +y, local +y to screen -x; 10 texels x 4 = 40 pixels.
    const Pixel childPixel = At(80, 20);
    EXPECT_TRUE(near(childPixel, 192, 64, 64)) << childPixel.r << " " << childPixel.g << " " << childPixel.b;
    // Outside both.
    EXPECT_TRUE(near(At(200, 0), 0, 0, 0));
    EXPECT_TRUE(near(At(120, 20), 128, 128, 128)); // right of the child: parent only
    Xal::WritePng((fs::temp_directory_path() / "xal-sprite-tree.png").string(), frame.data(), width, height);
}

} // namespace
