// xalpack: writes, lists, extracts and checks the game's data archive. Reading goes
// through the engine's own CPackFile, writing through CPackWriter.
#include "Engine/files/PackFile.h"
#include "Engine/files/PackWriter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exit codes that scripts can rely on. Each command function returns kOk or the kFailed that comes
// from Fail, and main passes it on; kUsage comes from main alone, when no command matches the
// arguments.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "usage: xalpack create DIR OUT.pack   pack every file under DIR (sorted; same input, same bytes)\n"
    "       xalpack list PACK             print every entry: size, offset, name\n"
    "       xalpack extract PACK DIR      write every entry under DIR (refuses absolute names and \"..\")\n"
    "       xalpack verify PACK           check the header, every entry's bounds and the folder listing\n"
    "       xalpack --help\n"
    "exit code: 0 done, 1 failed (the reason is printed), 2 wrong arguments\n";

// Returns the failure code so that a caller can report and leave in one statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "xalpack: %s\n", message.c_str());
    return kFailed;
}

// Opens PACK with the engine's reader; false when it cannot be opened at all.
bool OpenPack(const std::string& path, Xal::CPackFile& pack)
{
    return pack.Open({path});
}

int Create(const std::string& folder, const std::string& out)
{
    Xal::CPackWriter writer;
    std::string error;
    // Both steps fill the same error string; the short circuit means that nothing is written when
    // collecting the folder fails.
    if (!writer.AddFolder(folder, error) || !writer.Write(out, error)) return Fail(error);
    std::printf("xalpack: %zu files packed into %s\n", writer.Count(), out.c_str());
    return kOk;
}

int List(const std::string& path)
{
    Xal::CPackFile pack;
    if (!OpenPack(path, pack)) return Fail("cannot open \"" + path + "\"");
    // A damaged pack still has its readable entries listed on stdout; the first problem then goes
    // to stderr and the exit code is 1.
    for (const auto& [name, entry] : pack.Entries()) std::printf("%u\t%u\t%s\n", entry.size, entry.offset, name.c_str());
    return pack.Problems().empty() ? kOk : Fail("\"" + path + "\" is damaged: " + pack.Problems().front());
}

int Extract(const std::string& path, const std::string& folder)
{
    Xal::CPackFile pack;
    if (!OpenPack(path, pack)) return Fail("cannot open \"" + path + "\"");
    // Every name is checked before anything is written, so a hostile archive writes nothing.
    std::string error;
    for (const auto& entry : pack.Entries())
        if (!Xal::CPackWriter::CheckName(entry.first, error)) return Fail("refusing to extract: " + error);
    std::error_code code;
    fs::create_directories(folder, code);
    // Listed folders are made too, so that empty ones survive a round trip; a folder
    // name that could climb out is left alone (it holds nothing to write).
    for (const auto& listed : pack.Folders()) {
        // CheckName needs somewhere to put its reason, but a bad folder name is skipped here,
        // while a bad entry name above stops the extraction.
        std::string ignored;
        if (Xal::CPackWriter::CheckName(listed.first, ignored)) fs::create_directories(fs::path(folder) / listed.first, code);
    }
    std::vector<uint8_t> bytes;
    for (const auto& [name, entry] : pack.Entries()) {
        // An entry "sfx/a.wav" extracted into "out" becomes "out/sfx/a.wav", and its parent
        // "out/sfx" must exist before fopen.
        const fs::path target = fs::path(folder) / name;
        fs::create_directories(target.parent_path(), code);
        if (code) return Fail("cannot create \"" + target.parent_path().string() + "\": " + code.message());
        // Reading comes before fopen, so an unreadable entry neither creates nor truncates its
        // target. Files written for earlier entries stay.
        if (!pack.Read(entry, bytes)) return Fail("cannot read entry \"" + name + "\"");
        std::FILE* file = std::fopen(target.c_str(), "wb");
        if (!file) return Fail("cannot create \"" + target.string() + "\": " + std::strerror(errno));
        // An empty entry skips fwrite, as data() may be null then; fopen has already made the
        // empty file.
        const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // fclose stands first so that the file is closed even after a short write. Its result
        // counts too, because buffered bytes may only fail to reach the disk at this point.
        if (std::fclose(file) != 0 || !written) return Fail("cannot write \"" + target.string() + "\"");
    }
    std::printf("xalpack: %zu files extracted into %s\n", pack.Entries().size(), folder.c_str());
    // Whatever entries the pack offers have been extracted by now, yet a damaged pack still exits
    // with 1.
    return pack.Problems().empty() ? kOk : Fail("\"" + path + "\" is damaged: " + pack.Problems().front());
}

int Verify(const std::string& path)
{
    Xal::CPackFile pack;
    if (!OpenPack(path, pack)) return Fail("cannot open \"" + path + "\"");
    // Opening can succeed on a damaged pack, so the problem list decides. All problems are printed
    // here, where List and Extract show just the first.
    if (!pack.Problems().empty()) {
        for (const std::string& problem : pack.Problems()) std::fprintf(stderr, "xalpack: %s\n", problem.c_str());
        return Fail("\"" + path + "\" is damaged");
    }
    std::printf("xalpack: %s is sound: %zu entries, %zu folders\n", path.c_str(), pack.Entries().size(),
                pack.Folders().size());
    return kOk;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsageText, stdout);
        return kOk;
    }
    // Command and argument count must both match, so "list" with two paths falls through to the
    // usage text. That goes to stderr with code 2, while --help prints it to stdout with 0.
    if (args.size() == 3 && args[0] == "create") return Create(args[1], args[2]);
    if (args.size() == 2 && args[0] == "list") return List(args[1]);
    if (args.size() == 3 && args[0] == "extract") return Extract(args[1], args[2]);
    if (args.size() == 2 && args[0] == "verify") return Verify(args[1]);
    std::fputs(kUsageText, stderr);
    return kUsage;
}
