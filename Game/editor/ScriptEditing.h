#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace velkar {

// The user's text editor as a program and its first arguments: $VISUAL, else $EDITOR, else
// "xdg-open". The value is split at blanks and nothing else of it is interpreted.
std::vector<std::string> TextEditorCommand();

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(const std::string& text);

// One round of editing scripts in an external editor: the scripts are written to a fresh
// folder only this user can enter (under the system's temporary folder, never the game's
// data), the editor is started with the files as its arguments (no shell), and once it has
// ended the files are read back and the folder is removed. Polled from the frame loop, so
// the window keeps drawing while the editor runs.
class CScriptEditSession {
public:
    // (file name, content); names are plain file names.
    using Files = std::vector<std::pair<std::string, std::string>>;
    // A script file longer than this is not taken back (scripts are a few KB).
    static constexpr size_t kMaxScriptBytes = 1u << 20;

    CScriptEditSession() = default;
    CScriptEditSession(const CScriptEditSession&) = delete;
    CScriptEditSession& operator=(const CScriptEditSession&) = delete;
    ~CScriptEditSession();

    // False, with why, when the files cannot be written or the editor cannot be started
    // (the folder is then already removed).
    bool Start(const std::vector<std::string>& command, const Files& files, std::string& error);
    // True while the editor runs.
    bool Running();
    // Once it has ended: the files read back, each whole; problems say what was not taken
    // back and why (an editor that failed gives nothing back). Removes the folder.
    Files Finish(std::vector<std::string>& problems);
    const std::string& Folder() const { return folder; }

private:
    void RemoveFolder();

    std::string folder;
    Files written;
    pid_t child = -1;
    int status = 0;
    bool ended = false;
};

} // namespace velkar
