#pragma once

#include "Engine/render/PngWriter.h"
#include "Engine/render/null/NullGraphicsDevice.h"
#include "tests/unit/core/EngineTestSupport.h"

#include <fstream>
#include <vector>

namespace testsupport {

// A started headless engine (null graphics device) whose data folder tests fill.
struct SceneFixture : HeadlessEngine {
    SceneFixture() { engine->Start(); }

    void WriteText(const std::string& path, const std::string& text)
    {
        const auto full = folder / "Resources" / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    // A w x h RGBA image of one colour.
    void WriteImage(const std::string& path, int w, int h, uint32_t rgba = 0xFF0000FFu)
    {
        const auto full = folder / "Resources" / path;
        std::filesystem::create_directories(full.parent_path());
        std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = uint8_t(rgba >> 24);
            pixels[i + 1] = uint8_t(rgba >> 16);
            pixels[i + 2] = uint8_t(rgba >> 8);
            pixels[i + 3] = uint8_t(rgba);
        }
        Xal::WritePng(full.string(), pixels.data(), w, h);
    }
    Xal::CNullGraphicsDevice& Device() { return static_cast<Xal::CNullGraphicsDevice&>(*engine->render.Device()); }
    // One frame of the engine with a fixed step.
    void Frame(uint32_t ms)
    {
        clock->Advance(ms);
        engine->Update();
        engine->Draw();
    }
};

} // namespace testsupport
