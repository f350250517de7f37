// Data paths stay inside the data: the archive and the resources folder.
#include "Engine/files/CFileSystem.h"
#include "Engine/video/VideoObject.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// A working folder with a secret beside the resources folder and one file inside it.
class DataPaths : public testing::Test {
protected:
    // The folder "..secret" starts with two dots but is an ordinary name inside the data. What
    // OpenPack prints is captured and dropped, to keep it out of the output the tests compare.
    DataPaths()
    {
        work.Write("secret.txt", "outside");
        work.Write("Resources/xml/inside.txt", "inside");
        work.Write("Resources/..secret/odd.txt", "inside too");
        files = std::make_unique<Xal::CFileSystem>(work.Path() + "/Resources/", nullptr, work.Path());
        testing::internal::CaptureStdout();
        files->OpenPack();
        testing::internal::GetCapturedStdout();
    }
    XalTest::CTempFolder work;
    std::unique_ptr<Xal::CFileSystem> files;
};

TEST_F(DataPaths, PathsThatLeaveTheDataAreRefusedWithAMessage)
{
    // Both kinds of slash count as separators. In "xml//../../secret.txt" the empty part must not
    // count as a level: the depth goes 1, 0, -1 and the path is refused, while counting it would
    // give 2, 1, 0. "xml/.." is refused as well, although it only leads back to the top of the
    // data.
    const char* refused[] = {"../secret.txt", "xml/../../secret.txt", "..", "xml/..", "..\\secret.txt",
                             "xml\\..\\..\\secret.txt", "./../secret.txt", "xml//../../secret.txt"};
    for (const char* path : refused) {
        const std::string message = std::string("Info: Refused a data path that leaves the data: ") + path + "\n";
        testing::internal::CaptureStdout();
        const Xal::SFileData read = files->ReadFile(path, "rb");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), message) << path;
        EXPECT_TRUE(read.missing) << path;
        EXPECT_TRUE(read.data.empty()) << path;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(files->FileExists(path)) << path;
        EXPECT_FALSE(files->IsFolder(path)) << path;
        EXPECT_TRUE(files->ListFolder(path).empty()) << path;
        // FileExists, IsFolder and ListFolder each print the refusal once, so the text is expected
        // three times.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), message + message + message) << path;
    }
}

TEST_F(DataPaths, PathsInsideTheDataAreReadAsBefore)
{
    // Only a whole part ".." climbs, so "..secret" passes, and "." parts are skipped.
    const struct {
        const char* path;
        const char* text;
    } cases[] = {{"xml/inside.txt", "inside"}, {"./xml/inside.txt", "inside"}, {"..secret/odd.txt", "inside too"},
                 {"xml/./inside.txt", "inside"}};
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const Xal::SFileData read = files->ReadFile(c.path, "rb");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.path;
        EXPECT_EQ(std::string(read.data.begin(), read.data.end()), c.text) << c.path;
    }
    EXPECT_TRUE(files->IsFolder("xml"));
    EXPECT_EQ(files->ListFolder("xml"), std::vector<std::string>{"inside.txt"});
}

// Repeats the refusal from the side of a scene element, using the engine's own file access.
class DataPathsInTheEngine : public testing::Test, protected testsupport::SceneFixture {};

TEST_F(DataPathsInTheEngine, AVideoElementCannotReadAFileOutsideTheData)
{
    // The file is written first, so that the null clip is not merely the result of a missing file.
    WriteText("../outside.ogg", "not a video, and not data");
    pugi::xml_document document;
    document.load_string(R"(<object type="video" id="film" video="../outside.ogg"/>)");
    auto* video = new Xal::CVideoObject("film");
    engine->scenes.Root().AddChild(video);
    testing::internal::CaptureStdout();
    video->LoadFromXML(document.first_child(), nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    // rfind with position 0 tests whether the text starts with the message; further output may
    // follow it.
    EXPECT_EQ(printed.rfind("Info: Refused a data path that leaves the data: ../outside.ogg\n", 0), 0u)
        << printed;
    EXPECT_EQ(video->GetClip(), nullptr);
}

} // namespace
