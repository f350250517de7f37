/*
 * Checks how the data folder is chosen. DataPlaces turns the given sources into an ordered list of
 * candidate folders, and FindDataFolder walks that list until a place holds game.pack or something
 * there ends the search. The fixture gives each test its own tree below the temp directory, and
 * Sources() points the working folder, the program path and the XDG list into it. The tests then
 * add packs, odd files or missing permissions and compare the chosen folder, the reason for it or
 * the error text.
 */
#include "Engine/files/DataFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Xal::DataPlaces;
using Xal::FindDataFolder;
using Xal::SDataPlace;
using Xal::SDataSources;

struct DataFolderTest : ::testing::Test {
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time apart, and the counter does
        // the same for the tests within one process.
        static int counter = 0;
        root = fs::temp_directory_path() / ("xal-datafolder-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root);
    }
    void TearDown() override
    {
        // Some tests take all permissions off a folder, and remove_all cannot empty a folder it
        // may not read. The loop gives the owner's rights back to an entry before the iterator
        // descends into it.
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(root, error))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(root, error);
    }
    // A data folder as the build or an installation lays it out.
    std::string WithPack(const fs::path& folder)
    {
        // Creates missing parents too, so a test can name a deep folder straight away. The
        // returned string can be assigned to SDataSources::given as it is.
        fs::create_directories(folder / "Resources");
        std::ofstream(folder / "game.pack") << "pack";
        return folder.string();
    }
    // Of the places named here only the working folder is created, so a test decides which others
    // exist. The field given is left alone, which selects the search list instead of a single
    // folder.
    SDataSources Sources()
    {
        SDataSources sources;
        sources.working = (root / "work").string();
        sources.program = (root / "prefix/bin/velkar").string();
        sources.fromProgram = "../share/velkar";
        sources.xdgDataDirs = (root / "one").string() + ":relative/share:" + (root / "two/").string();
        sources.folderName = "velkar";
        fs::create_directories(root / "work");
        return sources;
    }
    fs::path root;
};

TEST_F(DataFolderTest, PlacesAreTheWorkingFolderBesideTheProgramThenEachAbsoluteDataDir)
{
    // The program's folder prefix/bin joined with ../share/velkar folds to prefix/share/velkar. Of
    // the three XDG entries the relative one is dropped, so 1 + 1 + 2 = 4 places remain, and the
    // slash that ends "two/" leaves no double slash.
    const std::vector<SDataPlace> places = DataPlaces(Sources());
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].folder, (root / "work").string());
    EXPECT_EQ(places[0].what, "the working folder");
    EXPECT_EQ(places[1].folder, (root / "prefix/share/velkar").string());
    EXPECT_EQ(places[1].what, "beside the program");
    EXPECT_EQ(places[2].folder, (root / "one/velkar").string());
    EXPECT_EQ(places[3].folder, (root / "two/velkar").string());
    for (const SDataPlace& place : places) EXPECT_FALSE(place.required);
}

TEST_F(DataFolderTest, UnsetDataDirsMeanTheXdgDefaultAndAPlaceIsListedOnce)
{
    // The XDG default is /usr/local/share followed by /usr/share. The program in /usr/bin already
    // leads to /usr/share/velkar, so that folder keeps its earlier position and the list has 3
    // places instead of 4.
    SDataSources sources = Sources();
    sources.xdgDataDirs.clear();
    sources.program = "/usr/bin/velkar";
    const std::vector<SDataPlace> places = DataPlaces(sources);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[1].folder, "/usr/share/velkar");
    EXPECT_EQ(places[2].folder, "/usr/local/share/velkar");
}

TEST_F(DataFolderTest, AGivenFolderIsTheOnlyPlaceAndARelativeOneStartsAtTheWorkingFolder)
{
    SDataSources sources = Sources();
    // Starting from root/work, "../data/" becomes root/data. The folder does not exist here, so
    // the path is worked out from its text, and the closing slash is removed.
    sources.given = "../data/";
    const std::vector<SDataPlace> places = DataPlaces(sources);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].folder, (root / "data").string());
    EXPECT_TRUE(places[0].required);
}

TEST_F(DataFolderTest, TheFirstPlaceWithAPackWinsAndPlacesWithoutOneArePassed)
{
    const SDataSources sources = Sources();
    // The packs are made in the order two, one, so the result shows that the order of the list
    // decides and not the age of the folders.
    fs::create_directories(root / "prefix/share/velkar/Resources"); // no pack: passed
    WithPack(root / "two/velkar");
    WithPack(root / "one/velkar");
    const Xal::SDataFolder found = FindDataFolder(DataPlaces(sources));
    EXPECT_EQ(found.folder, (root / "one/velkar").string());
    EXPECT_EQ(found.what, "from $XDG_DATA_DIRS");
    EXPECT_TRUE(found.error.empty());

    // The working folder heads the list, so a pack that appears there takes over from the one
    // found before.
    WithPack(root / "work");
    EXPECT_EQ(FindDataFolder(DataPlaces(sources)).folder, (root / "work").string());
}

TEST_F(DataFolderTest, NoPackAnywhereNamesEveryPlaceLookedIn)
{
    const std::vector<SDataPlace> places = DataPlaces(Sources());
    const Xal::SDataFolder found = FindDataFolder(places);
    EXPECT_TRUE(found.folder.empty());
    // The message has an entry for each place: two spaces, the folder, then the reason in
    // brackets.
    for (const SDataPlace& place : places)
        EXPECT_NE(found.error.find("  " + place.folder + " (" + place.what + ")"), std::string::npos) << found.error;
    EXPECT_NE(found.error.find("--data DIR"), std::string::npos);
}

TEST_F(DataFolderTest, AGivenFolderMustExistAndHoldAPack)
{
    SDataSources sources = Sources();
    // A given folder is required, so its faults are reported even though a usable pack lies in the
    // working folder. Missing, without a pack and not a folder each have their own message.
    WithPack(root / "work"); // never used instead
    sources.given = (root / "missing").string();
    EXPECT_EQ(FindDataFolder(DataPlaces(sources)).error, "the data folder " + sources.given + " does not exist");
    fs::create_directories(root / "empty");
    sources.given = (root / "empty").string();
    EXPECT_EQ(FindDataFolder(DataPlaces(sources)).error, "the data folder " + sources.given + " has no game.pack");
    std::ofstream(root / "file") << "x";
    sources.given = (root / "file").string();
    EXPECT_EQ(FindDataFolder(DataPlaces(sources)).error, "the data folder " + sources.given + " is not a folder");
    sources.given = WithPack(root / "good");
    EXPECT_EQ(FindDataFolder(DataPlaces(sources)).folder, sources.given);
}

TEST_F(DataFolderTest, APackThatIsAFolderStopsTheSearchNamingIt)
{
    const SDataSources sources = Sources();
    // Something named game.pack that is not a file counts as a fault, not as an absent pack. The
    // good pack in one/velkar comes later in the list and must not hide it.
    fs::create_directories(root / "prefix/share/velkar/game.pack");
    WithPack(root / "one/velkar");
    const Xal::SDataFolder found = FindDataFolder(DataPlaces(sources));
    EXPECT_TRUE(found.folder.empty());
    EXPECT_EQ(found.error, (root / "prefix/share/velkar/game.pack").string() + " is not a file");
}

// Root reads every folder, so the unreadable cases run as an ordinary user when the tests
// run as root (as CI does): in a child that gives its privileges up.
template <typename Check>
void AsOrdinaryUser(const fs::path& root, Check check)
{
    if (::geteuid() != 0) {
        check();
        return;
    }
    std::error_code error;
    // The child's user does not own the tree, so the root folder is opened for it to get in.
    fs::permissions(root, fs::perms::all, error);
    // The child has its own copy of the test state, so failures recorded there reach the parent
    // only through the exit code. It leaves by _exit, which skips TearDown and keeps the tree for
    // the parent, but also skips flushing, hence the fflush.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first, because a process that has given up the root user may no
        // longer change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        check();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so WIFEXITED is asked before the code is
    // compared with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the check as an ordinary user failed";
}

TEST_F(DataFolderTest, AnUnreadableShareFolderStopsTheSearchNamingIt)
{
    const SDataSources sources = Sources();
    const fs::path share = root / "prefix/share/velkar";
    WithPack(share);
    WithPack(root / "one/velkar");
    fs::permissions(root / "work", fs::perms::all);
    // Without rights on the folder nobody but root can tell whether it holds a pack, so the search
    // has to stop here instead of taking the pack in one/velkar.
    fs::permissions(share, fs::perms::none);
    AsOrdinaryUser(root, [&] {
        const Xal::SDataFolder found = FindDataFolder(DataPlaces(sources));
        EXPECT_TRUE(found.folder.empty());
        EXPECT_EQ(found.error, "the data folder " + share.string() + " cannot be read: Permission denied");
    });
}

TEST_F(DataFolderTest, AnUnreadablePackStopsTheSearchButAnUnreadableWorkingFolderIsPassed)
{
    const SDataSources sources = Sources();
    WithPack(root / "prefix/share/velkar");
    fs::permissions(root / "prefix/share/velkar/game.pack", fs::perms::none);
    // The working folder comes first in the list, so the error about the pack below also proves
    // that this unreadable folder was passed.
    fs::permissions(root / "work", fs::perms::none);
    AsOrdinaryUser(root, [&] {
        EXPECT_EQ(FindDataFolder(DataPlaces(sources)).error,
                  (root / "prefix/share/velkar/game.pack").string() + " cannot be read: Permission denied");
    });
    // The right for others serves the child's user, who does not own the file. The owner's right
    // serves a run without root, where the check stays in this process.
    fs::permissions(root / "prefix/share/velkar/game.pack", fs::perms::owner_read | fs::perms::others_read);
    AsOrdinaryUser(root, [&] {
        EXPECT_EQ(FindDataFolder(DataPlaces(sources)).folder, (root / "prefix/share/velkar").string());
    });
}

} // namespace
