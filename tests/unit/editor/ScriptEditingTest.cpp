/*
 * Runs script editing sessions against real child processes, with small shell scripts in the place
 * of the text editor. A session is started with a command and named files, polled until it no
 * longer runs, and then finished, which gives back the edited files and a list of problems. The
 * fixture's Run does these steps in that order and keeps the session's folder name, so that a test
 * can check afterwards that the folder was removed. The last tests cover the choice of the editor
 * command from the environment and the UTF-8 check.
 */
#include "Game/editor/ScriptEditing.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

using velkar::CScriptEditSession;

// A fake text editor: a shell script given the files as its arguments.
class ScriptEditing : public testing::Test {
protected:
    std::string Editor(const std::string& name, const std::string& body)
    {
        const std::string path = temp.Path() + "/" + name;
        // The temporary stream is closed at the end of this statement, before the script is
        // started. Linux can refuse to execute a file that is still open for writing.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Runs one session to its end; what came back.
    CScriptEditSession::Files Run(const std::vector<std::string>& command, std::vector<std::string>& problems)
    {
        CScriptEditSession session;
        std::string error;
        EXPECT_TRUE(session.Start(command, files, error)) << error;
        // Copied before Finish, while the folder is still in use; the tests look for it once the
        // session is gone.
        folder = session.Folder();
        EXPECT_NE(folder.find("velkar-scripts-"), std::string::npos);
        // Bounds the polling, so a script that hangs cannot keep the loop going for ever. The
        // steady clock is not moved by changes of the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (session.Running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return session.Finish(problems);
    }

    XalTest::CTempFolder temp;
    // The order counts: the scripts see init.lua before step.lua, and the results are checked by
    // the same index. One file has text and the other is empty, so both appending and filling are
    // covered.
    CScriptEditSession::Files files{{"init.lua", "g_Point = nil\n"}, {"step.lua", ""}};
    std::string folder;
};

// The editor sees the files as its arguments and its changes come back whole; the folder is gone.
TEST_F(ScriptEditing, ChangesOfTheEditorAreReadBack)
{
    std::vector<std::string> problems;
    // Each file gets one line with its own base name. init.lua must keep its old line before it,
    // and step.lua ends up with the new line alone.
    const auto back = Run({Editor("append.sh", R"sh(for f in "$@"; do echo "-- edited $(basename "$f")" >> "$f"; done)sh")}, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].first, "init.lua");
    EXPECT_EQ(back[0].second, "g_Point = nil\n-- edited init.lua\n");
    EXPECT_EQ(back[1].second, "-- edited step.lua\n");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// Words of the command are arguments as they stand: nothing in them is expanded.
TEST_F(ScriptEditing, CommandWordsAreNotInterpreted)
{
    std::vector<std::string> problems;
    // The extra word comes before the files, so it is $1 and init.lua is $2. Had a shell expanded
    // the command, the file would not hold the literal $HOME;* that is expected.
    const auto back = Run({Editor("first.sh", R"(f="$2"; echo "$1" > "$f")"), "$HOME;*"}, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].second, "$HOME;*\n");
}

struct SFailureCase {
    // Also names the script file and the gtest case, so it may hold only letters, digits and
    // underscores and must be unique.
    const char* name;
    const char* body;
    const char* problem; // part of the first problem
    size_t back;         // files taken back
};

class EditorFailure : public ScriptEditing, public testing::WithParamInterface<SFailureCase> {};

// An editor that fails gives nothing back; a file that went missing, is too long or is not
// UTF-8 keeps its script, and the others come back.
TEST_P(EditorFailure, LeavesTheScriptsAsTheyWere)
{
    const SFailureCase& c = GetParam();
    std::vector<std::string> problems;
    const auto back = Run({Editor(std::string(c.name) + ".sh", c.body)}, problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_EQ(back.size(), c.back);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorFailure,
    testing::Values(SFailureCase{"fails", R"(echo x >> "$1"; exit 3)", "ended with code 3", 0},
                    SFailureCase{"killed", "kill -9 $$", "was stopped", 0},
                    SFailureCase{"deletes", R"(rm "$1")", "init.lua is gone", 1},
                    SFailureCase{"huge", R"(truncate -s 100M "$1")", "init.lua is larger than 1024 KB", 1},
                    SFailureCase{"latin1", R"(printf 'caf\351\n' > "$1")", "init.lua is not UTF-8", 1}),
    [](const testing::TestParamInfo<SFailureCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptEditing, AMissingEditorSaysSoAndLeavesNoFolder)
{
    CScriptEditSession session;
    std::string error;
    // The failure is reported by Start itself, so there is no session to poll or finish.
    EXPECT_FALSE(session.Start({temp.Path() + "/no-such-editor"}, files, error));
    EXPECT_NE(error.find("could not be started"), std::string::npos) << error;
    EXPECT_NE(error.find("VISUAL"), std::string::npos) << error;
    EXPECT_TRUE(session.Folder().empty());
    EXPECT_FALSE(session.Running());
}

TEST(TextEditorCommand, VisualThenEditorThenXdgOpen)
{
    const char* visual = std::getenv("VISUAL");
    const char* editor = std::getenv("EDITOR");
    // The values are copied before setenv, which may invalidate what getenv returned. Afterwards
    // the two pointers only tell whether a variable was set.
    const std::string oldVisual = visual ? visual : "", oldEditor = editor ? editor : "";
    ::setenv("VISUAL", "code  --wait", 1);
    ::setenv("EDITOR", "nano", 1);
    // The value is split at blanks, and the double blank makes no empty word.
    EXPECT_EQ(velkar::TextEditorCommand(), (std::vector<std::string>{"code", "--wait"}));
    ::setenv("VISUAL", "  ", 1);
    // A VISUAL of blanks alone counts as unset, so EDITOR is next.
    EXPECT_EQ(velkar::TextEditorCommand(), (std::vector<std::string>{"nano"}));
    ::unsetenv("VISUAL");
    ::unsetenv("EDITOR");
    EXPECT_EQ(velkar::TextEditorCommand(), (std::vector<std::string>{"xdg-open"}));
    // A variable that was unset before needs no restoring, as both were just removed. The
    // environment belongs to the whole process, so later tests would see what is left here.
    if (visual) ::setenv("VISUAL", oldVisual.c_str(), 1);
    if (editor) ::setenv("EDITOR", oldEditor.c_str(), 1);
}

TEST(IsUtf8, AcceptsTextAndRefusesBrokenBytes)
{
    // Empty text has to pass, since a script may be empty, as step.lua is above. A good beginning
    // does not make up for a bad byte at the end.
    const struct {
        const char* text;
        bool utf8;
    } cases[] = {{"", true},           {"print('Привет')", true}, {"\xF0\x9F\x99\x82", true}, {"caf\xE9", false},
                 {"\xC0\xAF", false},  {"\xED\xA0\x80", false},   {"\xF4\x90\x80\x80", false}, {"\xE2\x82", false}};
    for (const auto& c : cases) EXPECT_EQ(velkar::IsUtf8(c.text), c.utf8) << c.text;
}

} // namespace
