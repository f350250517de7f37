// Files and values from outside that once hung, overflowed the stack or ate the memory:
// each loads in bounded time, depth and memory, and the program carries on.
#include "Engine/files/PackFile.h"
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/Clip.h"
#include "tests/support/PeakMemory.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

namespace {

using Xal::CBaseObject;

// Counts the placement work done on it: loading must not redo it for every level above.
class Counted : public CBaseObject {
public:
    using CBaseObject::CBaseObject;
    void OnPositionChanged() override { ++calls; }
    void OnTransformChanged() override { ++calls; }
    // Shared by all objects of the class, so a case has to set it to 0 before it loads.
    static inline long calls = 0;
};

// Makes a single chain, numbered from the outside in: depth 2 gives n0 with n1 inside it.
std::string Nested(int depth, const char* type)
{
    std::string text = "<screen>";
    for (int i = 0; i < depth; ++i) text.append("<object type=\"").append(type).append("\" id=\"n").append(std::to_string(i)).append("\">");
    for (int i = 0; i < depth; ++i) text += "</object>";
    return text + "</screen>";
}

// Follows the first child only, which is enough for a chain, and does not count the object it
// starts from. A loop rather than recursion keeps the check itself from using up the stack on a
// deep tree.
int Depth(const CBaseObject& object)
{
    int depth = 0;
    for (const CBaseObject* at = &object; at->ChildCount() > 0; at = at->ChildAt(0)) ++depth;
    return depth;
}

// The listing holds a handle of its own while it runs and counts that too. It does so on every
// call, so compare two results and do not rely on a single number.
size_t OpenFiles()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

class LoaderBounds : public testing::Test, public testsupport::SceneFixture {
public: // the cases below are lambdas that take the fixture
    // Makes "counted" a type that screen files can name; it has to be known before the first such
    // file is loaded.
    LoaderBounds() { engine->guiCreators.RegisterType<Counted>("counted"); }
};

TEST_F(LoaderBounds, DeepLongAndLyingInputsLoadWithinBounds)
{
    struct SCase {
        const char* name;
        std::function<void(LoaderBounds&)> run;
    };
    const SCase cases[] = {
        {"a screen 20,000 levels deep stops at the depth bound with one message",
         [](LoaderBounds& t) {
             t.WriteText("xml/screens/deep.xml", Nested(20000, "base"));
             CBaseObject screen("screen");
             testing::internal::CaptureStdout();
             screen.LoadFromFile("xml/screens/deep.xml");
             const std::string out = testing::internal::GetCapturedStdout();
             // n0 to n63 are loaded and n64 is the first one dropped, so the message names n63 as
             // the parent. It appears once, not for each of the 19,936 levels left out.
             EXPECT_EQ(Depth(screen), 64);
             EXPECT_EQ(out, "Info: Objects nested deeper than 64 levels are not loaded (under n63)\n");
         }},
        {"placement work grows with the depth, not its cube",
         [](LoaderBounds& t) {
             // 64 levels is exactly the bound, so the whole chain is loaded and the count covers
             // the deepest tree a file can produce.
             t.WriteText("xml/screens/chain.xml", Nested(64, "counted"));
             CBaseObject screen("screen");
             Counted::calls = 0;
             screen.LoadFromFile("xml/screens/chain.xml");
             EXPECT_EQ(Depth(screen), 64);
             // Attaching a loaded subtree places each of its objects a bounded number of
             // times; redoing the subtree under every level costs tens of thousands.
             EXPECT_LT(Counted::calls, 64 * 64 * 2);
         }},
        {"an animation with a tiny interval advances a bounded number of frames",
         [](LoaderBounds& t) {
             t.WriteImage("images/fire/0.png", 2, 2);
             Xal::CAnimatedObject fire("fire");
             // A step of 0.05 seconds at this interval is 500 million frames in one update, and
             // the speed set below multiplies that by 1e30. The case passes only if both updates
             // return and the frame number has not overflowed below zero.
             fire.Init("images/fire.png", 3, 1e-10f, "forwardLoop", 0);
             fire.Play();
             t.engine->frameDelta = 0.05;
             fire.Update();
             fire.SetSpeed(1e30f);
             fire.Update();
             EXPECT_GE(fire.GetCurrentFrame(), 0);
         }},
        {"a clip at a huge speed advances a bounded number of steps",
         [](LoaderBounds& t) {
             pugi::xml_document document;
             document.load_string(R"(<c><walk time="1"><part name="p"><key time="0"/><key time="1" x="5"/></part></walk></c>)");
             Xal::CClip clip("clip");
             clip.LoadFromNode(document.document_element(), "");
             // One update now covers about 5e28 seconds of a clip one second long. Taking off one
             // length at a time would never end, because in a float 5e28 - 1 is still 5e28.
             clip.SetSpeed(1e30f);
             clip.Play(true);
             t.engine->frameDelta = 0.05;
             clip.Update();
             EXPECT_LE(clip.GetCurrentTime(), 1.0f);
         }},
        {"a pack directory that claims most of a sparse file is read in pieces",
         [](LoaderBounds& t) {
             const std::string path = (t.folder / "sparse.pack").string();
             const uint32_t directoryBytes = Xal::CPackFile::kEntryBytes * 1000000u; // 264 MB of zeros
             std::vector<uint8_t> header = {'X', 'A', 'L', 'P', 'A', 'C', 'K', 0, 1, 0, 0, 0};
             // The directory size follows as four bytes, lowest first, which makes a header of 16
             // bytes.
             for (int shift = 0; shift < 32; shift += 8) header.push_back(uint8_t(directoryBytes >> shift));
             const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::write(fd, header.data(), header.size()), ssize_t(header.size()));
             // Lengthens the file without writing the zeros, so it takes hardly any disk space.
             // The file really is as long as the header claims, so comparing the directory size
             // with the file size cannot reject it.
             ASSERT_EQ(::ftruncate(fd, off_t(header.size()) + directoryBytes + 4), 0);
             ::close(fd);
             const long grown = testsupport::PeakGrowthKilobytes([&path] {
                 Xal::CPackFile pack;
                 pack.Open({path});
             });
             // Checked on its own because a negative value would pass the upper limit below.
             EXPECT_GE(grown, 0);
             // The limit is 64 MB, while reading the directory in one piece would take about
             // 258,000 KB.
             EXPECT_LT(grown, 64 * 1024) << "the directory was read in one piece";
         }},
        {"a pack whose header is rejected is closed at once",
         [](LoaderBounds& t) {
             const std::string path = (t.folder / "bad.pack").string();
             const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
             ASSERT_GE(fd, 0);
             // The 23 bytes are more than the 16 of a header, so the pack is rejected for its
             // content and not for being too short.
             ASSERT_EQ(::write(fd, "NOTAPACK-and-more-bytes", 23), 23);
             ::close(fd);
             const size_t before = OpenFiles();
             Xal::CPackFile pack;
             testing::internal::CaptureStdout();
             // Open answers true even for a rejected pack, so the result alone does not show
             // whether it was taken.
             EXPECT_TRUE(pack.Open({path}));
             testing::internal::GetCapturedStdout();
             // The pack object is still alive here, so the file must have been closed by Open and
             // not by the destructor.
             EXPECT_EQ(OpenFiles(), before);
         }},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        test.run(*this);
    }
}

} // namespace
