/*
 * Checks how CFileSystem chooses between a pack archive and loose files under Resources/, and how
 * it opens, saves and deletes files in the working folder. Tests of the archive first lay out a
 * temporary folder and then call Make(), which builds the file system and opens the archive at
 * once, so packs and their redirects must be in place before it. What that opening prints is kept
 * in the fixture, so a damaged archive can be judged by its message as well as by the file that is
 * read instead.
 */
#include "Engine/files/CFileSystem.h"
#include "Engine/files/PackWriter.h"
#include "tests/support/PackBytes.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <map>

namespace {

using Xal::CFileSystem;

// A working folder with loose files under Resources/ and, when asked, a game.pack.
class FileSystemTest : public testing::Test {
protected:
    XalTest::CTempFolder work;
    // Maps a requested path to the one used instead; a path not listed goes through unchanged.
    // With game.pack mapped to edition.pack, opening the archive looks at edition.pack first.
    std::map<std::string, std::string> redirects;

    // The redirect callback reads the map through this at each call, so the file system returned
    // must not outlive the fixture. Stdout is captured here, and gtest allows one capture at a
    // time, so a test must not call this while its own capture is running.
    std::unique_ptr<CFileSystem> Make()
    {
        auto files = std::make_unique<CFileSystem>(
            work.Path() + "/Resources/",
            [this](const std::string& path) {
                auto it = redirects.find(path);
                return it == redirects.end() ? path : it->second;
            },
            work.Path());
        testing::internal::CaptureStdout();
        files->OpenPack();
        opened = testing::internal::GetCapturedStdout();
        return files;
    }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and
    // the calling test carries on, already marked as failed.
    void Pack(const std::map<std::string, std::string>& entries, const std::string& name = "game.pack")
    {
        Xal::CPackWriter writer;
        std::string error;
        for (const auto& [path, text] : entries)
            ASSERT_TRUE(writer.AddBytes(path, std::vector<uint8_t>(text.begin(), text.end()), error)) << error;
        ASSERT_TRUE(writer.Write(work / name, error)) << error;
    }
    static std::string Text(const Xal::SFileData& file)
    {
        // The size field must agree with the buffer, since callers may rely on either one.
        EXPECT_EQ(file.size, file.data.size());
        return std::string(file.data.begin(), file.data.end());
    }
    // A disk listing comes in no set order, so it is sorted before it is compared; the argument is
    // a copy, and the caller's list stays as it was.
    static std::vector<std::string> Sorted(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }

    // Output of the latest Make(); each call overwrites it.
    std::string opened;
};

TEST_F(FileSystemTest, ArchiveWinsOverDiskAndOtherSpellingsGoToDisk)
{
    Pack({{"xml/a.xml", "packed"}, {"only_packed.xml", "p"}});
    work.Write("Resources/xml/a.xml", "loose");
    work.Write("Resources/XML/a.xml", "other case");
    work.Write("Resources/only_loose.xml", "l");
    auto files = Make();
    EXPECT_EQ(opened, "");
    struct SCase {
        const char* path;
        const char* text; // nullptr: missing
    };
    // Lookup is case sensitive: XML/a.xml is not the packed xml/a.xml and so comes from disk,
    // while xml/A.xml matches neither place. A bare folder name such as xml counts as missing too.
    // The test needs a disk that tells the two spellings apart.
    for (const SCase& c : std::vector<SCase>{{"xml/a.xml", "packed"},
                                             {"XML/a.xml", "other case"},
                                             {"only_packed.xml", "p"},
                                             {"only_loose.xml", "l"},
                                             {"xml/A.xml", nullptr},
                                             {"xml", nullptr},
                                             {"nothing.xml", nullptr}}) {
        const Xal::SFileData file = files->ReadFile(c.path, "rb");
        EXPECT_EQ(file.missing, c.text == nullptr) << c.path;
        if (c.text) EXPECT_EQ(Text(file), c.text) << c.path;
        else EXPECT_EQ(file.size, 0u) << c.path;
    }
}

TEST_F(FileSystemTest, NoArchiveMeansEverythingFromDiskSilently)
{
    work.Write("Resources/xml/a.xml", "loose");
    auto files = Make();
    EXPECT_EQ(opened, "");
    EXPECT_FALSE(files->Pack().IsOpen());
    EXPECT_EQ(Text(files->ReadFile("xml/a.xml", "rb")), "loose");
}

TEST_F(FileSystemTest, AFolderNamedGamePackIsNoArchive)
{
    // On Linux fopen can open a folder for reading, so a successful open alone would not prove
    // that there is an archive.
    std::filesystem::create_directories(work / "game.pack");
    work.Write("Resources/a.xml", "loose");
    auto files = Make();
    EXPECT_FALSE(files->Pack().IsOpen());
    EXPECT_EQ(Text(files->ReadFile("a.xml", "rb")), "loose");
}

TEST_F(FileSystemTest, EditionRedirectChoosesTheArchiveAndThePlainNameIsTheFallback)
{
    Pack({{"a.xml", "plain"}});
    Pack({{"a.xml", "edition"}}, "edition.pack");
    // The archive is chosen when it is opened, so each redirect needs a new Make(). The first
    // target exists and wins; absent.pack does not, so game.pack itself is opened and gives the
    // plain text.
    redirects["game.pack"] = "edition.pack";
    EXPECT_EQ(Text(Make()->ReadFile("a.xml", "rb")), "edition");
    redirects["game.pack"] = "absent.pack";
    EXPECT_EQ(Text(Make()->ReadFile("a.xml", "rb")), "plain");
}

TEST_F(FileSystemTest, ReadFileDoesNotRedirect)
{
    Pack({{"a.xml", "a"}, {"b.xml", "b"}});
    // Unlike FileExists and OpenFile, which follow the map, ReadFile takes the path as given: both
    // entries exist, and a.xml must still give its own text.
    redirects["a.xml"] = "b.xml";
    EXPECT_EQ(Text(Make()->ReadFile("a.xml", "rb")), "a");
}

TEST_F(FileSystemTest, ListFolderPrefersANonEmptyArchiveListing)
{
    Pack({{"atlases/one.xml", "1"}, {"atlases/one.png", "p"}});
    work.Write("Resources/atlases/disk_only.xml", "d");
    work.Write("Resources/sounds/s.ogg", "s");
    std::filesystem::create_directories(work / "Resources/sounds/sub");
    auto files = Make();
    // The two sources are not merged: disk_only.xml is left out because the archive has entries
    // for this folder. A folder the archive lacks is listed from disk, with the names of its
    // subfolders included.
    EXPECT_EQ(files->ListFolder("atlases"), (std::vector<std::string>{"one.png", "one.xml"}));
    EXPECT_EQ(Sorted(files->ListFolder("sounds")), (std::vector<std::string>{"s.ogg", "sub"}));
    EXPECT_TRUE(files->ListFolder("nowhere").empty());
    EXPECT_TRUE(files->IsFolder("atlases"));
    EXPECT_TRUE(files->IsFolder("sounds"));
    EXPECT_FALSE(files->IsFolder("sounds/s.ogg"));
    EXPECT_FALSE(files->IsFolder("nowhere"));
}

TEST_F(FileSystemTest, AnEmptyArchiveFolderFallsBackToTheDisk)
{
    const std::string listing = "<l><directory name=\"atlases\"/><directory name=\"localization/de\"/></l>";
    work.WriteBytes("game.pack", XalTest::RawPack({}, listing));
    work.Write("Resources/atlases/disk.xml", "d");
    auto files = Make();
    // Proves the archive does know the folder, though without files; otherwise the fallback below
    // would show nothing new.
    ASSERT_EQ(files->Pack().Folders().count("atlases"), 1u);
    EXPECT_EQ(files->ListFolder("atlases"), std::vector<std::string>{"disk.xml"});
    // Named in the archive's listing, but with no files there and no folder on disk, so it does
    // not count as a folder.
    EXPECT_FALSE(files->IsFolder("localization/de"));
}

TEST_F(FileSystemTest, DamagedArchivesFallThroughToDisk)
{
    // Each case spoils one thing in a copy of a good archive, so each message has a single cause.
    // The version sits at byte 8 and the directory size at byte 12; 100 is not a multiple of the
    // 264-byte record. The write at 16 + 256 + 4 = 276 hits the last four bytes of the first
    // record and puts the entry far past the end. The truncated copy stops at 12 bytes, just
    // before the directory size.
    const std::vector<uint8_t> good = XalTest::RawPack({{"a.xml*"}}, "<l/>", {"packed"});
    std::vector<uint8_t> badVersion = good, badDirectory = good, beyond = good;
    XalTest::SetU32(badVersion, 8, 7);
    XalTest::SetU32(badDirectory, 12, 100);
    XalTest::SetU32(beyond, 16 + 256 + 4, 1u << 30);
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'Y';
    struct SCase {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    work.Write("Resources/a.xml", "loose");
    for (const SCase& c : std::vector<SCase>{
             {"wrong magic", badMagic, "Info: This is dont XAL Game Pack!\n"},
             {"wrong version", badVersion, "Info: Pack version isn't 1!\n"},
             {"bad directory size", badDirectory,
              "Info: Pack directory size 100 is not a multiple of 264; the archive is ignored\n"},
             {"entry beyond the end", beyond,
              "Info: Pack entry a.xml lies beyond the end of the file; it is read from disk\n"},
             {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 12),
              "Info: Pack header is truncated: the file has only 12 bytes; the archive is ignored\n"}}) {
        work.WriteBytes("game.pack", c.bytes);
        auto files = Make();
        EXPECT_EQ(opened, c.message) << c.what;
        // IsOpen() stays true even for a rejected archive, so it does not tell whether any entry
        // can be used.
        EXPECT_TRUE(files->Pack().IsOpen()) << c.what;
        EXPECT_EQ(Text(files->ReadFile("a.xml", "rb")), "loose") << c.what;
    }
}

TEST_F(FileSystemTest, AnEntryThatCannotBeReadAnyMoreFallsBackToDisk)
{
    Pack({{"a.xml", "packed contents"}});
    work.Write("Resources/a.xml", "loose");
    auto files = Make();
    // The directory was read while the file was whole, so the damage shows only when the entry is
    // read. Cutting the file to 304 bytes takes away contents the entry still points to, and the
    // message comes from ReadFile, not from the opening.
    std::filesystem::resize_file(work / "game.pack", 40 + 264); // shrinks under the open archive
    testing::internal::CaptureStdout();
    EXPECT_EQ(Text(files->ReadFile("a.xml", "rb")), "loose");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Pack entry a.xml could not be read; trying the disk\n");
}

TEST_F(FileSystemTest, FileExistsSeesTheArchiveAndTheDiskAndSaysOnlyWhatIsMissing)
{
    Pack({{"Branch/1.png", "packed"}});
    work.Write("Resources/Branch/2.png", "loose");
    redirects["Branch/3.png"] = "Branch/2.png";
    // A folder with a file's name: the path is there, yet FileExists must say no.
    std::filesystem::create_directories(work.Path() + "/Resources/Branch/5.png");
    auto files = Make();
    const std::string resources = work.Path() + "/Resources/";
    struct SCase {
        const char* path;
        bool exists;
        const char* said; // the line printed, none when found
    };
    for (const SCase& c : std::vector<SCase>{{"Branch/1.png", true, ""},
                                             {"Branch/2.png", true, ""},
                                             {"Branch/3.png", true, ""},
                                             {"Branch/4.png", false, "Branch/4.png"},
                                             {"Branch/5.png", false, "Branch/5.png"}}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(files->FileExists(c.path), c.exists) << c.path;
        // A miss prints the full path under Resources/, and a hit prints nothing. For Branch/3.png
        // the redirect leads to Branch/2.png, so it counts as found.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), *c.said ? "Info: " + resources + c.said + "\n" : "") << c.path;
    }
}

TEST_F(FileSystemTest, OwnFilesLiveInTheWorkingFolder)
{
    redirects["Tools/notepad/a.txt"] = "Tools/notepad/b.txt";
    work.Write("Tools/notepad/b.txt", "script");
    // A decoy: OpenFile must start from the working folder, not from Resources/, and must follow
    // the redirect to b.txt.
    work.Write("Resources/Tools/notepad/a.txt", "not this");
    auto files = Make();
    std::FILE* file = files->OpenFile("Tools/notepad/a.txt", "rb");
    ASSERT_NE(file, nullptr);
    // Zero filled, so the six bytes read are already a terminated string for the comparison below.
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 6u);
    std::fclose(file);
    EXPECT_STREQ(text, "script");
    EXPECT_EQ(files->OpenFile("Tools/notepad/none.txt", "rb"), nullptr);

    const std::string saved = work / "saved.dat";
    files->WriteFile(saved, "abc", 3);
    EXPECT_EQ(XalTest::ReadText(saved), "abc");
    // Writing no bytes must replace the old contents with an empty file, not skip the save; the
    // first delete below succeeds only because that file is there.
    files->WriteFile(saved, "", 0);
    EXPECT_EQ(XalTest::ReadText(saved), "");
    EXPECT_TRUE(files->DeleteFile(saved));
    EXPECT_FALSE(files->DeleteFile(saved));
    EXPECT_TRUE(files->CreateFolder(work / "profiles"));
    // Only the last folder of a path is created; a missing parent makes the call fail.
    EXPECT_FALSE(files->CreateFolder(work / "no/parent"));
}

TEST_F(FileSystemTest, ReadingAFifoOrAFolderGivesNothingWithoutWaiting)
{
    auto files = Make();
    const std::string fifo = work / "player_0.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(work / "players.dat");
    // Opening a FIFO for reading would wait for a writer that never comes.
    EXPECT_EQ(files->OpenFile(fifo, "rb"), nullptr);
    EXPECT_EQ(files->OpenFile(work / "players.dat", "rb"), nullptr);
    // The control case: refusing FIFOs and folders must not stop an ordinary file from being
    // opened and read.
    work.Write("player_1.dat", "x");
    std::FILE* regular = files->OpenFile(work / "player_1.dat", "rb");
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(std::fgetc(regular), 'x');
    std::fclose(regular);
}

TEST_F(FileSystemTest, UserDataFolderFollowsXdgDataHome)
{
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
    EXPECT_EQ(Make()->GetUserDataFolder(), work / "data");
    ::setenv("XDG_DATA_HOME", (work / "data//").c_str(), 1);
    // Trailing slashes are dropped, so both spellings give the same folder.
    EXPECT_EQ(Make()->GetUserDataFolder(), work / "data");
    // With neither variable the user's own home, never a folder others can write to.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(Make()->GetUserDataFolder(), std::string(user->pw_dir) + "/.local/share");
    // Only variables that were set before are put back; the others stay unset, as they were at the
    // start.
    if (home) ::setenv("HOME", savedHome.c_str(), 1);
    if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST_F(FileSystemTest, ASaveNeverWritesThroughALinkAtItsTemporaryName)
{
    auto files = Make();
    const std::string victim = work / "victim.txt";
    const std::string saved = work / "player_0.dat";
    work.Write("victim.txt", "keep me");
    for (const char* leftover : {"link", "file"}) {
        // Removes the link itself and not its target, so victim.txt survives the cleaning between
        // rounds.
        std::filesystem::remove(saved + ".tmp");
        // The save goes through this temporary name. Had it opened the link and written, the
        // profile would have landed in victim.txt; a plain leftover file must not block the save
        // either.
        if (std::string(leftover) == "link") std::filesystem::create_symlink(victim, saved + ".tmp");
        else work.Write("player_0.dat.tmp", "half a save");
        EXPECT_TRUE(files->WriteFile(saved, "profile", 7)) << leftover;
        EXPECT_EQ(XalTest::ReadText(saved), "profile") << leftover;
        EXPECT_EQ(XalTest::ReadText(victim), "keep me") << leftover;
        EXPECT_FALSE(std::filesystem::exists(saved + ".tmp")) << leftover;
    }
}

} // namespace
