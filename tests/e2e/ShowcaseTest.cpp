#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>
#include <png.h>
#include <regex>

namespace {

using testsupport::Process;
using testsupport::Scratch;
namespace fs = std::filesystem;

const std::string kAutoplay = std::string(XAL_BIN_DIR) + "/xal-autoplay";

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Logical point (origin at the centre of a 1024 x 768 window) -> pixel.
    const uint8_t* At(int x, int y) const { return rgba.data() + (size_t(y + 384) * size_t(width) + size_t(x + 512)) * 4; }
};

Image ReadPng(const fs::path& path)
{
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    png.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        image.width = int(png.width);
        image.height = int(png.height);
    }
    return image;
}

// The angle the state dump gives the first object with this id.
float AngleOf(const std::string& state, const std::string& id)
{
    std::smatch match;
    const std::regex pattern("\"id\":\"" + id + "\"[^}]*?\"angle\":([-0-9.e]+)");
    return std::regex_search(state, match, pattern) ? std::stof(match[1]) : -1.0f;
}

TEST(Showcase, SceneTreeScreenShowsSpritesAnAnimationAndATurningClip)
{
    Scratch scratch;
    const auto run = [&](int frames, const std::string& name) {
        Process autoplay({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", std::to_string(frames), "--screen",
                          "xml/screens/showcase/scene.xml", "--shot",
                          std::to_string(frames - 1) + ":" + (scratch.folder / (name + ".png")).string(), "--state",
                          (scratch.folder / (name + ".json")).string()},
                         ".", scratch.folder / (name + ".txt"));
        EXPECT_EQ(autoplay.Wait(), 0) << autoplay.Output();
        EXPECT_EQ(autoplay.Output().find("no such file"), std::string::npos) << autoplay.Output();
        return testsupport::ReadText(scratch.folder / (name + ".json"));
    };
    const std::string early = run(10, "early");
    const std::string later = run(70, "later");

    // The clip's sails turn a quarter of a turn a second at 60 frames a second.
    const float sailsEarly = AngleOf(early, "sails");
    const float sailsLater = AngleOf(later, "sails");
    EXPECT_GT(sailsEarly, 0.0f);
    EXPECT_NEAR(sailsLater - sailsEarly, 60 * 0.016f / 4.0f * 360.0f, 6.0f);

    const Image shot = ReadPng(scratch.folder / "later.png");
    ASSERT_EQ(shot.width, 1024);
    const auto golden = [](const uint8_t* p) { return p[0] > 200 && p[1] > 140 && p[0] > p[2] + 80; };
    EXPECT_TRUE(golden(shot.At(0, 140))) << "the campfire burns at the bottom centre";
    const uint8_t* empty = shot.At(0, -300);
    EXPECT_LT(empty[0] + empty[1] + empty[2], 30) << "the background stays dark";
    const uint8_t* parchment = shot.At(-260, -125);
    EXPECT_GT(parchment[0], 200) << "the sign's parchment shows on the left";
}

} // namespace
