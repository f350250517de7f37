#pragma once

#include "Game/minigames/frame/MinigameBase.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace testsupport {

// A started headless engine with a stand-in level to open minigames over.
struct MinigameFixture : SceneFixture {
    MinigameFixture()
    {
        level = new Xal::CBaseObject("level");
        engine->scenes.Root().AddChild(level);
    }

    // Builds, shows and attaches a minigame the way "CreateMinigame" does; its closing is
    // counted in closed. What it printed while it was built goes to printed.
    template <typename T, typename... A>
    T* Open(A&&... arguments)
    {
        auto game = std::make_unique<T>(std::forward<A>(arguments)...);
        testing::internal::CaptureStdout();
        game->BuildWindow();
        printed = testing::internal::GetCapturedStdout();
        game->Show();
        game->SetOnClose([this] { ++closed; });
        T* made = game.get();
        level->AddChild(game.release());
        Frame(16);
        return made;
    }
    // Frames of 16 ms for about this long.
    void RunFor(float seconds)
    {
        for (int frames = int(seconds / 0.016f + 0.5f); frames > 0; --frames) Frame(16);
    }
    // A board file of the game's own data, copied into this engine's data.
    void CopyShipped(const std::string& path)
    {
        std::ifstream in(std::string(XAL_TEST_FIXTURES) + "/../data/" + path);
        std::stringstream text;
        text << in.rdbuf();
        WriteText(path, text.str());
    }

    Xal::CBaseObject* level = nullptr;
    int closed = 0;
    std::string printed;
};

} // namespace testsupport
