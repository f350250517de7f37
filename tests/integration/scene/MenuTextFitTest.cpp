// The menu screens and the widget showcase on the game's own built data, in every language
// the game ships: every text has its glyphs and stays inside its panel or button.
#include "Game/menu/TrophyListWindow.h"
#include "tests/integration/scene/TextFitSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// One screen file with the fewest framed texts that must be found on it in each language.
struct SScreenCase {
    const char* path;
    int minimumChecked;  // texts that sit on a panel or button
};

class MenuTextFit : public testing::TestWithParam<SScreenCase> {};

// The add-player window's input takes at most this many characters.
constexpr size_t kLongestName = 16;

TEST_P(MenuTextFit, EveryTextFitsItsFrameInEveryLanguage)
{
    if (!std::filesystem::exists(std::string(XAL_RUN_DIR) + "/game.pack")) GTEST_SKIP() << "the game data is not built";
    for (const std::string locale : {"en", "ru"}) {
        auto engine = textfit::StartGame(locale);
        ASSERT_NE(engine, nullptr);
        ASSERT_EQ(engine->localization.GetLocale(), locale);
        auto screen = std::make_unique<Xal::CBaseObject>("screen");
        screen->LoadFromFile(GetParam().path);
        Xal::CBaseObject& shown = *screen;
        engine->scenes.Root().AddChild(std::move(screen));
        // Where the game shows a player's name: the longest the name input takes, in the
        // widest letters of either alphabet.
        for (const std::u16string& name : {std::u16string(kLongestName, u'Ж'), std::u16string(kLongestName, u'W')}) {
            textfit::ForEachLabel(shown, [&name](Xal::CLabelObject& label) {
                if (label.GetId() == "label_name" || label.GetId() == "label") label.SetText(name);
            });
            engine->Update();
            engine->Draw();
            int checked = 0;
            textfit::CheckLabels(shown, nullptr, locale + " " + GetParam().path, checked);
            EXPECT_GE(checked, GetParam().minimumChecked) << locale << " " << GetParam().path;
        }
        engine->Shutdown();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuTextFit,
                         testing::Values(SScreenCase{"xml/screens/title/title.xml", 9},
                                         SScreenCase{"xml/screens/preloader/preloader.xml", 3},
                                         SScreenCase{"xml/screens/common/window_confirm.xml", 3},
                                         SScreenCase{"xml/screens/common/window_options.xml", 8},
                                         SScreenCase{"xml/screens/common/window_credits.xml", 3},
                                         SScreenCase{"xml/screens/title/window_mode_selector.xml", 8},
                                         SScreenCase{"xml/screens/title/window_players.xml", 5},
                                         SScreenCase{"xml/screens/velkar/window_craft.xml", 8},
                                         SScreenCase{"xml/screens/title/window_add_player.xml", 3},
                                         SScreenCase{"xml/screens/map/map_valdors.xml", 2},
                                         SScreenCase{"xml/screens/showcase/widgets.xml", 15}));

// Every trophy's name and description stays on its own card, in every language: rows are
// made from the trophy table when the list opens, so they are checked there, scrolled into
// view or not.
TEST(TrophyCards, EveryNameAndDescriptionStaysOnItsCardInEveryLanguage)
{
    if (!std::filesystem::exists(std::string(XAL_RUN_DIR) + "/game.pack")) GTEST_SKIP() << "the game data is not built";
    constexpr float kBorder = 4.0f; // the card's painted trim
    for (const std::string locale : {"en", "ru"}) {
        auto engine = textfit::StartGame(locale);
        ASSERT_NE(engine, nullptr);
        auto made = std::make_unique<game::CTrophyListWindow>("Trophies");
        game::CTrophyListWindow& window = *made;
        engine->scenes.Root().AddChild(std::move(made));
        window.BuildWindow();
        window.Show();
        engine->Update();
        engine->Draw();
        std::vector<textfit::SBox> cards;
        std::vector<Xal::CLabelObject*> texts;
        textfit::ForEachObject(window, [&](Xal::CBaseObject& object) {
            const std::string& id = object.GetId();
            if (id.rfind("back_", 0) == 0) cards.push_back(textfit::WorldBox(object));
            auto* label = dynamic_cast<Xal::CLabelObject*>(&object);
            if (label && !label->GetText().empty() && (id.rfind("name_", 0) == 0 || id.rfind("description_", 0) == 0))
                texts.push_back(label);
        });
        EXPECT_EQ(texts.size(), 2u * size_t(window.Total())) << locale;
        for (Xal::CLabelObject* label : texts) {
            size_t glyphs = 0;
            const textfit::SBox ink = textfit::InkBox(*label, glyphs);
            const float x = (ink.left + ink.right) * 0.5f, y = (ink.top + ink.bottom) * 0.5f;
            const auto card = std::find_if(cards.begin(), cards.end(), [&](const textfit::SBox& box) {
                return x > box.left && x < box.right && y > box.top && y < box.bottom;
            });
            const std::string what = locale + " " + Xal::Utf16ToUtf8(label->GetText());
            ASSERT_NE(card, cards.end()) << what;
            EXPECT_GE(ink.left, card->left + kBorder) << what;
            EXPECT_LE(ink.right, card->right - kBorder) << what;
            EXPECT_GE(ink.top, card->top + kBorder) << what;
            EXPECT_LE(ink.bottom, card->bottom - kBorder) << what;
        }
        engine->Shutdown();
    }
}

} // namespace
