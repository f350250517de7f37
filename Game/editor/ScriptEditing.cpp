/*
 * Runs an external text editor on copies of scripts and brings the changed texts back. Start
 * writes the files into a fresh folder and spawns the editor, Running polls the process without
 * blocking, and Finish checks and reads the files once it has ended. The three share the folder,
 * the process id and the exit status, so Finish must wait until Running has returned false.
 * TextEditorCommand supplies the command line, and IsUtf8 decides whether a file's content is
 * acceptable as text.
 */
#include "Game/editor/ScriptEditing.h"

#include "Engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdlib.h>
#include <sys/wait.h>

// Handed to the spawned editor so that it sees the same environment as the game.
extern char** environ;

namespace velkar {

namespace fs = std::filesystem;

// A variable that is unset or holds only blanks is passed over, so the result has at least one
// word. "ed -s" gives {"ed", "-s"}; quotes do not hold words together.
std::vector<std::string> TextEditorCommand()
{
    for (const char* name : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        std::istringstream words(value);
        std::vector<std::string> command;
        for (std::string word; words >> word;) command.push_back(word);
        if (!command.empty()) return command;
    }
    return {"xdg-open"};
}

bool IsUtf8(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        size_t length = 0;
        uint32_t value = 0;
        // The high bits of the first byte give the sequence length and the rest start the value:
        // 0xC3 means two bytes and a value of 3.
        if (lead < 0x80) length = 1, value = lead;
        else if ((lead & 0xE0) == 0xC0) length = 2, value = lead & 0x1Fu;
        else if ((lead & 0xF0) == 0xE0) length = 3, value = lead & 0x0Fu;
        else if ((lead & 0xF8) == 0xF0) length = 4, value = lead & 0x07u;
        else return false;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > size) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
            value = (value << 6) | (bytes[i + k] & 0x3Fu);
        }
        // Indexed by length, the least value that needs that many bytes. 0xC0 0x80 decodes to 0,
        // which is below 0x80, and is refused as overlong.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

CScriptEditSession::~CScriptEditSession()
{
    // The editor may still hold unsaved work in those files: they stay for the user.
    if (child > 0 && !ended) {
        Xal::Info("The text editor still runs; its files stay in %s", folder.c_str());
        return;
    }
    RemoveFolder();
}

void CScriptEditSession::RemoveFolder()
{
    // An empty folder name means there is nothing to remove, which makes a repeated call harmless.
    // The error code form reports file system errors without throwing, as the destructor calls
    // this too.
    if (folder.empty()) return;
    std::error_code error;
    fs::remove_all(folder, error);
    folder.clear();
}

bool CScriptEditSession::Start(const std::vector<std::string>& command, const Files& files, std::string& error)
{
    if (command.empty()) {
        error = "no text editor to start";
        return false;
    }
    std::error_code failure;
    // mkdtemp replaces the six X characters in this buffer with the name it made, so pattern must
    // be writable and is the real path afterwards.
    std::string pattern = (fs::temp_directory_path(failure) / "velkar-scripts-XXXXXX").string();
    if (failure || !::mkdtemp(pattern.data())) {
        error = "no private temporary folder could be made (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    folder = pattern;
    written = files;
    std::vector<std::string> arguments = command;
    for (const auto& [name, content] : files) {
        const std::string path = folder + "/" + name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(content.data(), std::streamsize(content.size()));
        // Closed before the check, since an error may show only when buffered data is flushed.
        file.close();
        if (!file) {
            error = "the script file " + path + " could not be written";
            RemoveFolder();
            return false;
        }
        arguments.push_back(path);
    }
    std::vector<char*> argv;
    // argv points into the strings of arguments, so it is filled only after the last push_back;
    // the null pointer ends the list.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Searches PATH for the program. The error comes as the return value, not in errno, hence
    // strerror(started) below.
    const int started = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (started != 0) {
        error = "the text editor \"" + command.front() + "\" could not be started (" + std::strerror(started) +
                "); set VISUAL or EDITOR to one";
        // With -1, Running, Finish and the destructor all see that there is no process.
        child = -1;
        RemoveFolder();
        return false;
    }
    ended = false;
    return true;
}

bool CScriptEditSession::Running()
{
    if (child <= 0 || ended) return false;
    // WNOHANG returns 0 while the editor lives. Once it has ended this call collects it and fills
    // status; ended then stops further waits on a process id that is no longer ours.
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) ended = true;
    return !ended;
}

CScriptEditSession::Files CScriptEditSession::Finish(std::vector<std::string>& problems)
{
    Files back;
    if (child <= 0) return back;
    // Death by a signal counts as failure just like a nonzero exit code, and then no file is read
    // at all.
    const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    if (failed) {
        problems.push_back(WIFEXITED(status) ? "the text editor ended with code " + std::to_string(WEXITSTATUS(status)) +
                                                   "; the scripts are left as they were"
                                             : std::string("the text editor was stopped; the scripts are left as they were"));
    } else {
        for (const auto& [name, old] : written) {
            const std::string path = folder + "/" + name;
            std::error_code error;
            const bool regular = fs::is_regular_file(path, error);
            const std::uintmax_t size = regular ? fs::file_size(path, error) : 0;
            if (!regular || error) {
                problems.push_back(name + " is gone; that script is left as it was");
                continue;
            }
            // Checked before reading, so a huge file is not loaded. Exactly 1048576 bytes still
            // pass; the message shows the limit as 1024 KB.
            if (size > kMaxScriptBytes) {
                problems.push_back(name + " is larger than " + std::to_string(kMaxScriptBytes >> 10) +
                                   " KB; that script is left as it was");
                continue;
            }
            std::ifstream file(path, std::ios::binary);
            std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (file.bad()) {
                problems.push_back(name + " could not be read; that script is left as it was");
                continue;
            }
            // An emptied file passes this test and comes back as an empty script.
            if (!IsUtf8(content)) {
                problems.push_back(name + " is not UTF-8 text; that script is left as it was");
                continue;
            }
            back.emplace_back(name, std::move(content));
        }
    }
    // Forgetting the process makes a second Finish return nothing and leaves the destructor no
    // work.
    child = -1;
    RemoveFolder();
    return back;
}

} // namespace velkar
