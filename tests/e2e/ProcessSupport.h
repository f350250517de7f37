#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

// The offscreen driver the end-to-end tests run the game through.
inline const std::string kAutoplay = std::string(XAL_BIN_DIR) + "/xal-autoplay";

// A program started in a folder with its output captured into a file.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::filesystem::path& folder,
            const std::filesystem::path& output)
        : outputPath(output)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // File actions run in the child in the order they are added. The folder changes before the
        // output file opens, so a relative output path would be looked up in the new folder, while
        // Output() reads it from the parent's. stderr is duplicated last so that it follows stdout
        // into the file.
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        // After a failed spawn pid is -1, so Wait returns -1 at once and the destructor does
        // nothing.
        if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process()
    {
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Exit code, or -1 when the program did not end within the timeout (it is then killed).
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60))
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (pid > 0) {
            int status = 0;
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                exited = true;
                // A child ended by a signal gives 128 plus the signal's number, as in a shell:
                // SIGKILL (9) gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            // Tested after waitpid, so even a zero timeout looks at the child once. The kill
            // itself is left to the destructor.
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    bool Running()
    {
        int status = 0;
        return pid > 0 && !exited && ::waitpid(pid, &status, WNOHANG) == 0;
    }
    void Signal(int signal) { ::kill(pid, signal); }
    std::string Output() const
    {
        std::ifstream file(outputPath);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    pid_t pid = -1;
    bool exited = false;
    std::filesystem::path outputPath;
};

inline std::string ReadText(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string, so a test searching it for text fails
    // there.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A scratch folder with private runtime and data folders, set for child processes.
struct Scratch {
    Scratch()
    {
        // The pid separates test programs running at the same time, the counter the Scratch
        // objects within one.
        folder = std::filesystem::temp_directory_path() / ("xal-e2e-" + std::to_string(::getpid()) + "-" +
                                                           std::to_string(counter()++));
        std::filesystem::create_directories(folder / "runtime");
        std::filesystem::create_directories(folder / "data");
        ::setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    }
    ~Scratch()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    static int& counter()
    {
        static int value = 0;
        return value;
    }
    std::filesystem::path folder;
};

// Input-script lines that hurry the three balloons of level 1's story dialog (frames 10, 20
// and 30); the start label waits for its click from frame 40 on.
constexpr const char* kLevelOneStoryClicks = "9 move 0 0\n9 down 0\n10 up 0\n19 down 0\n20 up 0\n29 down 0\n30 up 0\n";

} // namespace testsupport
