// The story's phrases and the tutorial's hints on the game's own built data, in every
// language the game ships: each text stays inside its balloon or hint card.
#include "Game/meta/dialogs/GameDialog.h"
#include "Game/meta/tutorial/TutorialWindow.h"
#include "Engine/scene/GraphicsObject.h"
#include "tests/integration/scene/TextFitSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The string-table keys of the story's phrases.
std::vector<std::string> PhraseKeys()
{
    // If the table can't be opened, the stream fails quietly and the key list comes back empty;
    // the size check in the phrase test catches that.
    std::ifstream table(std::string(XAL_TEST_FIXTURES) + "/../data/text/strings.tsv");
    std::vector<std::string> keys;
    // The prefix test keeps only rows whose key starts with dialog_, and the text before the first
    // tab is the key. A row without a tab is kept whole, since find then returns npos.
    for (std::string line; std::getline(table, line);)
        if (line.rfind("dialog_", 0) == 0) keys.push_back(line.substr(0, line.find('\t')));
    return keys;
}

// Whether the ink lies inside the box, margin in from its edges; says where not.
void ExpectInside(const textfit::SBox& ink, const textfit::SBox& box, float top, float margin, const std::string& what)
{
    // World y grows downwards. top is the whole inset of the upper edge and replaces margin there,
    // it is not added to it. A box with no ink keeps its inverted start values (left 1e9, right
    // -1e9) and passes all four checks, so callers also check the glyph count.
    EXPECT_GE(ink.left, box.left + margin) << what;
    EXPECT_LE(ink.right, box.right - margin) << what;
    EXPECT_GE(ink.top, box.top + top) << what;
    EXPECT_LE(ink.bottom, box.bottom - margin) << what;
}

TEST(DialogTextFit, EveryPhraseStaysInItsBalloonInEveryLanguage)
{
    if (!std::filesystem::exists(std::string(XAL_RUN_DIR) + "/game.pack")) GTEST_SKIP() << "the game data is not built";
    const std::vector<std::string> keys = PhraseKeys();
    // Without this an empty or misread table would leave the loops with nothing to check and the
    // test would pass.
    ASSERT_GE(keys.size(), 9u);
    constexpr float kBalloonTop = 40.0f; // above it stands the tail
    constexpr float kMargin = 14.0f;     // the balloon's rounded corners
    for (const std::string locale : {"en", "ru"}) {
        auto engine = textfit::StartGame(locale);
        ASSERT_NE(engine, nullptr);
        auto made = std::make_unique<velkar::CGameDialog>();
        velkar::CGameDialog& dialog = *made;
        // The scene tree takes ownership here, so the reference had to be taken before the move.
        engine->scenes.Root().AddChild(std::move(made));
        for (const std::string& key : keys)
            for (const bool left : {true, false}) {
                // One phrase is queued at a time, once for each value of left, so each showing
                // starts from a closed dialog.
                dialog.AddPhrase(key, left, 1.0f);
                dialog.ShowDialog();
                engine->Update();
                engine->Draw();
                auto* label = dynamic_cast<Xal::CLabelObject*>(dialog.Balloon()->GetChild("Label", false));
                ASSERT_NE(label, nullptr);
                size_t glyphs = 0;
                const textfit::SBox ink = textfit::InkBox(*label, glyphs);
                EXPECT_GT(glyphs, 10u) << key;
                // The text must start at least 40 + 14 = 54 units below the balloon's top edge and
                // stay 14 units from the other three.
                ExpectInside(ink, textfit::WorldBox(*dialog.Balloon()), kBalloonTop + kMargin, kMargin,
                             locale + " " + key);
                dialog.OnMouseUp(0); // the last phrase: the dialog closes
                ASSERT_FALSE(dialog.IsVisible());
            }
        engine->Shutdown();
    }
}

TEST(DialogTextFit, EveryTutorialHintStaysOnItsCardInEveryLanguage)
{
    if (!std::filesystem::exists(std::string(XAL_RUN_DIR) + "/game.pack")) GTEST_SKIP() << "the game data is not built";
    constexpr float kCardBorder = 16.0f; // the wooden board around the parchment
    for (const std::string locale : {"en", "ru"}) {
        auto engine = textfit::StartGame(locale);
        ASSERT_NE(engine, nullptr);
        auto made = std::make_unique<velkar::CTutorialWindow>();
        velkar::CTutorialWindow& window = *made;
        engine->scenes.Root().AddChild(std::move(made));
        window.BuildWindow();
        window.SetVisible(true);
        // Full scale and an opaque colour are set by hand, so the boxes are measured at full size.
        window.SetScaleF(1, 1, 1);
        window.SetColor(Xal::Color(255, 255, 255, 255));
        // CheckLabels adds to this count across all steps of one language; the total is compared
        // after the loop, so captions that were skipped can't go unnoticed.
        int checked = 0;
        for (size_t i = 0; i < window.ChildCount(); ++i) {
            Xal::CBaseObject& step = *window.ChildAt(i);
            step.SetVisible(true);
            engine->Update();
            engine->Draw();
            auto* label = dynamic_cast<Xal::CLabelObject*>(step.GetChild("label", true));
            Xal::CBaseObject* card = step.GetChild("panel", true);
            ASSERT_TRUE(label && card) << step.GetId();
            size_t glyphs = 0;
            const textfit::SBox ink = textfit::InkBox(*label, glyphs);
            EXPECT_GT(glyphs, 10u) << step.GetId();
            const std::string what = locale + " step " + step.GetId();
            ExpectInside(ink, textfit::WorldBox(*card), kCardBorder, kCardBorder, what);
            // The skip button's caption stays on the button.
            textfit::CheckLabels(*step.GetChild("close", true), nullptr, what, checked);
            // Hidden again so that this step isn't drawn together with the next.
            step.SetVisible(false);
        }
        EXPECT_GE(checked, 7) << locale;
        engine->Shutdown();
    }
}

} // namespace
