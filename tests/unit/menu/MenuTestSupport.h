#pragma once

// A started headless engine with the game's menu scenes registered, a fresh in-memory
// profile store, a tiny font for labels and stand-in scenes that record what they get.

#include "Engine/scene/BaseScene.h"
#include "Game/menu/MemoryProfiles.h"
#include "Game/menu/MenuRegistration.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace menutest {

// A 40 x 20 button element of a screen file.
inline std::string Button(const std::string& id)
{
    return "<object type=\"button\" id=\"" + id + "\" width=\"40\" height=\"20\"/>";
}

// A scene that only remembers the named events it was sent (and their int data).
class CRecordingScene : public Xal::CBaseScene {
public:
    using CBaseScene::CBaseScene;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject*) override
    {
        if (event.type != Xal::Event::Named) return;
        names.push_back(event.name);
        if (event.data) values.push_back(*static_cast<const int*>(event.data));
    }
    std::vector<std::string> names;
    std::vector<int> values;
};

struct SMenuFixture : testsupport::SceneFixture {
    SMenuFixture()
    {
        auto store = std::make_unique<game::CMemoryProfiles>();
        profiles = store.get();
        game::SetProfiles(std::move(store));
        Xal::SFont font;
        for (char16_t id = u' '; id < 0x7F; ++id) {
            Xal::SGlyph glyph;
            glyph.id = id;
            glyph.width = glyph.height = 8;
            glyph.xadvance = 8;
            font.glyphs.push_back(glyph);
        }
        font.lineHeight = 10;
        font.texturePath = "fonts/test.png";
        WriteImage("fonts/test.png", 16, 16);
        engine->fonts.Add("test", font);
    }
    ~SMenuFixture() { game::SetProfiles(nullptr); }

    // Registers recording stand-ins under the given names first (the first registration of
    // a name wins), then the menu scenes for every other name.
    void Register(std::initializer_list<const char*> standIns)
    {
        for (const char* name : standIns) engine->scenes.RegisterScene<CRecordingScene>(name);
        for (const char* name : {"scene_game", "scene_comics", "scene_editor"})
            engine->scenes.RegisterScene<CRecordingScene>(name);
        game::RegisterMenuScenes(*engine);
    }

    // Frames of 16 ms for the given time.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.016f) Frame(16);
    }
    bool IsOpen(const std::string& scene) const
    {
        const auto names = engine->scenes.OpenSceneNames();
        return std::find(names.begin(), names.end(), scene) != names.end();
    }

    game::CMemoryProfiles* profiles = nullptr;
};

} // namespace menutest
