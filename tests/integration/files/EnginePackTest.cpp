/*
 * Shows which source the engine's configuration is read from by giving every candidate a different
 * start_scene value and reading that value back after Configure. One test offers a loose file and
 * two archives, with an edition that redirects to one of them; the other offers only the loose
 * file. The engine is configured but not started.
 */
#include "Engine/core/Engine.h"
#include "Engine/files/PackWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The entry path is relative to Resources/, matching the loose file it competes with. A failed
// assertion leaves only this helper, not the calling test.
void WritePack(const std::string& path, const std::string& config)
{
    Xal::CPackWriter writer;
    std::string error;
    ASSERT_TRUE(writer.AddBytes("xml/config.xml", {config.begin(), config.end()}, error));
    ASSERT_TRUE(writer.Write(path, error)) << error;
}

std::string StartScene(const std::string& name)
{
    return "<c><element id=\"start_scene\" type=\"string\" value=\"" + name + "\"/></c>";
}

// Start-up reads the edition files loose, then opens the archive the edition names in the
// engine's working folder, then reads the configuration from it.
TEST(EnginePack, ConfigurationComesFromTheEditionsArchive)
{
    XalTest::CTempFolder work;
    work.Write("Resources/edition.xml", R"(<e><element id="edition" type="string" value="steam"/></e>)");
    // The edition value "steam" selects this folder, and its map turns game.pack into steam.pack.
    work.Write("Resources/xml/editions/steam/resources_map.xml",
               R"(<m><resource path="game.pack" real_path="steam.pack"/></m>)");
    work.Write("Resources/xml/config.xml", StartScene("from_disk"));
    WritePack(work / "game.pack", StartScene("from_game_pack"));
    WritePack(work / "steam.pack", StartScene("from_steam_pack"));

    Xal::CEngine engine{Xal::SEngineSetup{work.Path(), {}, {}}};
    testing::internal::CaptureStdout();
    engine.Configure();
    // With the edition files and the archive in place, configuring prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::string scene;
    engine.config.GetString("start_scene", scene);
    EXPECT_EQ(scene, "from_steam_pack");
}

TEST(EnginePack, WithoutAnArchiveTheLooseConfigurationIsRead)
{
    XalTest::CTempFolder work;
    work.Write("Resources/xml/config.xml", StartScene("from_disk"));
    Xal::CEngine engine{Xal::SEngineSetup{work.Path(), {}, {}}};
    testing::internal::CaptureStdout();
    engine.Configure();
    const std::string output = testing::internal::GetCapturedStdout();
    // A missing edition.xml is reported but does not stop configuration, which goes on to the
    // loose file.
    EXPECT_NE(output.find("Info: Error: no such file - edition.xml\n"), std::string::npos) << output;
    std::string scene;
    engine.config.GetString("start_scene", scene);
    EXPECT_EQ(scene, "from_disk");
}

} // namespace
