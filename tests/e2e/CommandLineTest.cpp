/*
 * Starts the real game binary with different arguments, working folders and environments, and
 * checks the exit code, the printed text and the files left behind. Every test creates a Scratch
 * first, because it points the runtime and data folders of later child processes at private, empty
 * directories. Refused starts are expected to exit with 2 and leave those directories empty. Where
 * the whole output is compared with equality, one extra line of logging breaks the test.
 */
#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Process;
using testsupport::Scratch;
namespace fs = std::filesystem;

const std::string kGame = std::string(XAL_BIN_DIR) + "/velkar";

// Throws when the folder does not exist, so it relies on Scratch having created both folders.
bool IsEmpty(const fs::path& folder) { return fs::is_empty(folder); }

// $XDG_DATA_DIRS for the game only while a test runs.
struct DataDirs {
    // Children receive a copy of this process's environment when spawned, so the object must exist
    // before the Process it is meant for.
    explicit DataDirs(const std::string& value) { ::setenv("XDG_DATA_DIRS", value.c_str(), 1); }
    ~DataDirs() { ::unsetenv("XDG_DATA_DIRS"); }
};

TEST(CommandLine, HelpAndVersionAnswerAndExitZeroWritingNothing)
{
    Scratch scratch;
    // Runs in the scratch folder, which has no game.pack, so the answer cannot depend on finding
    // game data.
    Process help({kGame, "--help"}, scratch.folder, scratch.folder / "help.txt");
    EXPECT_EQ(help.Wait(), 0);
    // Searching backwards from position 0 can match only at the start, which makes this a
    // starts-with test.
    EXPECT_EQ(help.Output().rfind("usage: velkar [--data DIR]", 0), 0u) << help.Output();
    Process version({kGame, "--version"}, scratch.folder, scratch.folder / "version.txt");
    EXPECT_EQ(version.Wait(), 0);
    EXPECT_EQ(version.Output().rfind("Valdor Roads (velkar) ", 0), 0u) << version.Output();
    EXPECT_TRUE(IsEmpty(scratch.folder / "runtime"));
    EXPECT_TRUE(IsEmpty(scratch.folder / "data"));
}

TEST(CommandLine, ADataFolderWithoutAPackOrWithAFolderForItExitsTwoNamingThePathAndWritesNothing)
{
    Scratch scratch;
    fs::create_directories(scratch.folder / "nopack/Resources");
    // The working folder is the built run folder, which does hold a pack. Exit code 2 therefore
    // also shows that a bad named folder is not replaced by a usable one found elsewhere.
    Process nopack({kGame, "--data", (scratch.folder / "nopack").string()}, XAL_RUN_DIR, scratch.folder / "nopack.txt");
    EXPECT_EQ(nopack.Wait(), 2);
    EXPECT_EQ(nopack.Output(), "velkar: the data folder " + (scratch.folder / "nopack").string() + " has no game.pack\n");

    // A directory called game.pack makes the path exist without being a file, which has its own
    // message. This run also covers the --data=DIR spelling.
    fs::create_directories(scratch.folder / "folderpack/game.pack");
    Process folder({kGame, "--data=" + (scratch.folder / "folderpack").string()}, XAL_RUN_DIR,
                   scratch.folder / "folder.txt");
    EXPECT_EQ(folder.Wait(), 2);
    EXPECT_EQ(folder.Output(), "velkar: " + (scratch.folder / "folderpack/game.pack").string() + " is not a file\n");

    Process empty({kGame, "--data"}, XAL_RUN_DIR, scratch.folder / "empty.txt");
    EXPECT_EQ(empty.Wait(), 2);
    EXPECT_NE(empty.Output().find("--data needs a folder"), std::string::npos) << empty.Output();
    // No lock file, no profile.
    EXPECT_TRUE(IsEmpty(scratch.folder / "runtime"));
    EXPECT_TRUE(IsEmpty(scratch.folder / "data"));
}

TEST(CommandLine, NoDataAnywhereExitsTwoListingEveryPlaceLookedIn)
{
    Scratch scratch;
    fs::create_directories(scratch.folder / "elsewhere");
    // The relative entry is missing from the expected listing below, so the exact comparison
    // proves that it is skipped. The share folder is not created, yet it must still be listed.
    const DataDirs dirs((scratch.folder / "share").string() + ":relative");
    Process game({kGame}, scratch.folder / "elsewhere", scratch.folder / "out.txt");
    EXPECT_EQ(game.Wait(), 2);
    // The order of the lines is part of the check: working folder, beside the program, then
    // $XDG_DATA_DIRS. For a binary folder /b/bin the second one is /b/share/velkar.
    const std::string expected =
        "velkar: no game data: none of these folders has game.pack:\n"
        "  " + (scratch.folder / "elsewhere").string() + " (the working folder)\n"
        "  " + (fs::path(XAL_BIN_DIR).parent_path() / "share/velkar").lexically_normal().string() + " (beside the program)\n"
        "  " + (scratch.folder / "share/velkar").string() + " (from $XDG_DATA_DIRS)\n"
        "name the folder that has it with --data DIR\n";
    EXPECT_EQ(game.Output(), expected);
    EXPECT_TRUE(IsEmpty(scratch.folder / "runtime"));
    EXPECT_TRUE(IsEmpty(scratch.folder / "data"));
}

TEST(CommandLine, TheBuildStartsFromItsWorkingFolderOrANamedOneAndSaysWhich)
{
    Scratch scratch;
    Process working({kGame, "--startup-time"}, XAL_RUN_DIR, scratch.folder / "working.txt");
    // Exit code 1 is the expected end of a game that did start; 2 belongs to the refused starts
    // above.
    EXPECT_EQ(working.Wait(), 1) << working.Output();
    EXPECT_NE(working.Output().find("Info: Game data from " + std::string(XAL_RUN_DIR) + " (the working folder)\n"),
              std::string::npos) << working.Output();
    EXPECT_NE(working.Output().find("startup: first frame after"), std::string::npos) << working.Output();

    // Starting in the scratch folder leaves --data as the source of the pack, and the unknown
    // argument must be reported without stopping the start.
    Process named({kGame, "--startup-time", "--fullscreen", "--data", XAL_RUN_DIR}, scratch.folder,
                  scratch.folder / "named.txt");
    EXPECT_EQ(named.Wait(), 1) << named.Output();
    EXPECT_NE(named.Output().find("Info: Ignored the argument \"--fullscreen\"\n"), std::string::npos) << named.Output();
    EXPECT_NE(named.Output().find("Info: Game data from " + std::string(XAL_RUN_DIR) + " (named with --data)\n"),
              std::string::npos) << named.Output();
    EXPECT_NE(named.Output().find("startup: first frame after"), std::string::npos) << named.Output();
}

} // namespace
