#include "Engine/core/PlayerManager.h"
#include "Engine/core/Utf.h"
#include "Engine/text/LabelObject.h"
#include "Game/menu/ConfirmWindow.h"
#include "Game/menu/SaveFailureNotice.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/unit/menu/MenuTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A disk on which every write fails, and says why.
class CFullDisk : public fixtures::CMemoryFileSystem {
public:
    std::string LastWriteError() const override { return "Cannot write player_0.dat: No space left on device"; }
};

// The first save of the run that fails tells the player in a message window over the
// scene being shown, with the reason; the saves failing after it are only logged.
TEST(SaveFailureNotice, TheFirstFailedSaveOfARunOpensOneMessageWithTheReason)
{
    menutest::SMenuFixture h;
    h.WriteText("xml/screens/common/window_confirm.xml",
                "<screen modal=\"1\" layer=\"10\"><object type=\"container\" id=\"background\">"
                "<object type=\"label\" id=\"title\" font=\"test\"/><object type=\"label\" id=\"text\" font=\"test\"/>"
                "<object type=\"button\" id=\"ok\" width=\"10\" height=\"10\"/></object></screen>");
    h.engine->scenes.RegisterScene<menutest::CRecordingScene>("scene_x");
    Xal::CBaseScene* scene = h.engine->scenes.OpenScene("scene_x");
    ASSERT_NE(scene, nullptr);

    CFullDisk disk;
    Xal::CConfig config;
    Xal::CPlayerManager players;
    players.Connect(&disk, &config, {});
    players.Create([] { return std::make_unique<Xal::CBasePlayer>(); });
    players.folder = "profiles/";
    players.slots[0]->created = true;
    players.current = 0;
    game::InstallSaveFailureNotice(players);
    for (int i = 0; i < 3; ++i) players.SaveCurrent();
    h.Frame(16);

    int windows = 0;
    game::CConfirmWindow* window = nullptr;
    for (size_t i = 0; i < scene->ChildCount(); ++i)
        if (auto* found = dynamic_cast<game::CConfirmWindow*>(scene->ChildAt(i))) {
            ++windows;
            window = found;
        }
    ASSERT_EQ(windows, 1);
    EXPECT_EQ(window->GetId(), "Save Failed Window");
    EXPECT_TRUE(window->IsVisible());
    auto* text = dynamic_cast<Xal::CLabelObject*>(window->GetChild("text", true));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(Xal::Utf16ToUtf8(text->GetText()).find("No space left on device"), std::string::npos);
}

} // namespace
