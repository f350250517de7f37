// The real engine through xal-autoplay: a frame goes through the renderer on offscreen
// OpenGL, the screenshot comes back top row first, and the state dump reports the device
// and the counts of the last finished frame.

#include "Engine/render/image/PngDecoder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(AutoplayFrame, TheFrameIsDrawnThroughOpenGlAndCounted)
{
    const std::string dir = testing::TempDir() + "xal_autoplay_render/";
    std::filesystem::create_directories(dir + "runtime");
    std::filesystem::create_directories(dir + "data");
    const std::string shot = dir + "frame.png", state = dir + "state.json";
    const std::string command = "XDG_RUNTIME_DIR=" + dir + "runtime XDG_DATA_HOME=" + dir + "data " +
                                std::string(XAL_BIN_DIR) + "/xal-autoplay --run-dir " + XAL_RUN_DIR +
                                " --frames 3 --shot 1:" + shot + " --state " + state + " > " + dir + "out.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);

    Xal::SImage image;
    ASSERT_EQ(Xal::DecodePng(ReadAll(shot), image), Xal::EDecodeResult::Ok);
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
    EXPECT_EQ(image.bgra[3], 255); // screenshots are opaque

    const std::vector<uint8_t> json = ReadAll(state);
    const std::string text(json.begin(), json.end());
    EXPECT_NE(text.find("\"render\":{\"device\":true"), std::string::npos) << text;
    // At least the stencil band is drawn every frame.
    EXPECT_EQ(text.find("\"draw_calls\":0"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}
