/*
 * Runs the built xalpack program through the shell and judges it by its exit code, its printed
 * text and the files it leaves behind. Each test has a temporary folder from the fixture, fills it
 * with source files or with pack bytes made by hand, and then calls create, list, extract or
 * verify. The tests expect 0 for success, 1 for a job that was refused or failed and 2 for a wrong
 * command line. A round trip is proved by comparing both folder trees byte for byte.
 */
#include "Engine/files/PackFile.h"
#include "tests/support/PackBytes.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct SRun {
    // Stays -1 when the program could not be started or did not exit normally, so it never equals
    // an expected code.
    int code = -1;
    std::string out; // standard output and error together
};

SRun Xalpack(const std::string& arguments)
{
    SRun run;
    // The pipe carries standard output only, so 2>&1 is needed for the error messages the tests
    // look for.
    const std::string command = std::string(XAL_BIN_DIR) + "/xalpack " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    // The byte count goes to append because the chunk has no terminating zero.
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.out.append(chunk.data(), got);
    // Closed only after reading to the end, since pclose waits for the child. The result is a wait
    // status and not the exit code: an exit with 2 arrives as 512 on Linux, hence WEXITSTATUS.
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Keeps spaces and backslashes away from the shell. The path itself must not contain a single
// quote.
std::string Quote(const std::string& path) { return "'" + path + "'"; }

// Every file under root by relative name, with its bytes.
std::map<std::string, std::vector<uint8_t>> Tree(const std::string& root)
{
    // Sorted by name, so two trees compare equal whatever order the folders are walked in. Folders
    // are left out, which is why an empty one needs its own check.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = XalTest::ReadBytes(entry.path().string());
    return files;
}

class XalPackTool : public testing::Test {
protected:
    XalTest::CTempFolder work;

    // Five files that cover nested folders, binary data, an empty file and spaces in names, plus
    // one folder without files. Tests that count files rely on the five.
    void Sources()
    {
        work.Write("in/xml/config.xml", "<config/>");
        work.Write("in/atlases/a.xml", "<atlas/>");
        std::vector<uint8_t> binary(5000);
        // The product wraps at 256 (i = 37 gives 259, stored as 3). As 7 is odd, every byte value
        // occurs, zero and line feed included.
        for (size_t i = 0; i < binary.size(); ++i) binary[i] = uint8_t(i * 7);
        work.WriteBytes("in/atlases/a.png", binary);
        work.Write("in/empty.txt", "");
        work.Write("in/with space/x y.xml", "<s/>");
        fs::create_directories(work / "in/no_files");
    }
};

TEST_F(XalPackTool, HelpAndWrongArguments)
{
    const SRun help = Xalpack("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"create DIR OUT.pack", "list PACK", "extract PACK DIR", "verify PACK"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    // No command, an unknown command and a missing argument are all usage errors.
    EXPECT_EQ(Xalpack("").code, 2);
    EXPECT_EQ(Xalpack("pack a b").code, 2);
    EXPECT_EQ(Xalpack("create only_one").code, 2);
}

TEST_F(XalPackTool, RoundTripGivesByteIdenticalFiles)
{
    Sources();
    const std::string pack = work / "out.pack";
    const SRun create = Xalpack("create " + Quote(work / "in") + " " + Quote(pack));
    ASSERT_EQ(create.code, 0) << create.out;
    // The folder without files is not counted.
    EXPECT_NE(create.out.find("5 files packed"), std::string::npos) << create.out;
    EXPECT_FALSE(fs::exists(pack + ".tmp"));

    const SRun list = Xalpack("list " + Quote(pack));
    ASSERT_EQ(list.code, 0) << list.out;
    // The tab before and the line feed after pin the whole name: relative to the packed folder,
    // without "in/".
    EXPECT_NE(list.out.find("\tatlases/a.png\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("0\t"), std::string::npos);
    // One line for each file, with no heading and no line for the empty folder.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 5);

    EXPECT_EQ(Xalpack("verify " + Quote(pack)).code, 0);

    const SRun extract = Xalpack("extract " + Quote(pack) + " " + Quote(work / "out"));
    ASSERT_EQ(extract.code, 0) << extract.out;
    EXPECT_EQ(Tree(work / "out"), Tree(work / "in"));
    EXPECT_TRUE(fs::is_directory(work / "out/no_files"));
}

TEST_F(XalPackTool, SameInputGivesTheSameBytes)
{
    Sources();
    ASSERT_EQ(Xalpack("create " + Quote(work / "in") + " " + Quote(work / "one.pack")).code, 0);
    // The copy has another root name and may differ in file times and folder order; none of that
    // may reach the pack.
    fs::copy(work / "in", work / "copy", fs::copy_options::recursive);
    ASSERT_EQ(Xalpack("create " + Quote(work / "copy") + " " + Quote(work / "two.pack")).code, 0);
    EXPECT_EQ(XalTest::ReadBytes(work / "one.pack"), XalTest::ReadBytes(work / "two.pack"));
}

TEST_F(XalPackTool, CreateRefusesWhatTheArchiveCannotHold)
{
    // One byte over the limit of 254, yet still a legal file name on Linux.
    work.Write("long/" + std::string(255, 'n'), "x");
    const SRun tooLong = Xalpack("create " + Quote(work / "long") + " " + Quote(work / "long.pack"));
    EXPECT_EQ(tooLong.code, 1);
    EXPECT_NE(tooLong.out.find("is 255 bytes long"), std::string::npos) << tooLong.out;
    // Each part is short enough alone; the limit applies to the whole relative name, 200 + 1 + 60
    // = 261.
    work.Write("deep/" + std::string(200, 'd') + "/" + std::string(60, 'f'), "x");
    const SRun tooDeep = Xalpack("create " + Quote(work / "deep") + " " + Quote(work / "deep.pack"));
    EXPECT_EQ(tooDeep.code, 1);
    EXPECT_NE(tooDeep.out.find("is 261 bytes long; an archive entry holds at most 254"), std::string::npos)
        << tooDeep.out;
    // One backslash in the actual name, which Linux allows.
    work.Write("slash/a\\b.xml", "x");
    const SRun backslash = Xalpack("create " + Quote(work / "slash") + " " + Quote(work / "slash.pack"));
    EXPECT_EQ(backslash.code, 1);
    EXPECT_NE(backslash.out.find("backslash"), std::string::npos) << backslash.out;
    EXPECT_FALSE(fs::exists(work / "long.pack"));
    EXPECT_FALSE(fs::exists(work / "slash.pack.tmp"));
    EXPECT_EQ(Xalpack("create " + Quote(work / "missing") + " " + Quote(work / "m.pack")).code, 1);
}

TEST_F(XalPackTool, ExtractRefusesNamesThatLeaveTheFolder)
{
    // Stored names end in an asterisk that the extracted paths do not have. The third one enters
    // a, steps back and then climbs once more, so it would land beside the output folder.
    for (const char* stored : {"../escape.xml*", "/tmp/xal-absolute.xml*", "a/../../b.xml*", "..\\win.xml*"}) {
        SCOPED_TRACE(stored);
        // The harmless entry comes first, so it would show up if extraction began before all names
        // were checked.
        work.WriteBytes("evil.pack", XalTest::RawPack({{"safe.xml*"}, {stored}}, "<l/>", {"safe", "evil"}));
        // Verify accepts these packs; the names are refused only on extraction.
        EXPECT_EQ(Xalpack("verify " + Quote(work / "evil.pack")).code, 0);
        const SRun extract = Xalpack("extract " + Quote(work / "evil.pack") + " " + Quote(work / "out"));
        EXPECT_EQ(extract.code, 1);
        EXPECT_NE(extract.out.find("refusing to extract"), std::string::npos) << extract.out;
        EXPECT_FALSE(fs::exists(work / "out/safe.xml")); // nothing at all is written
        EXPECT_FALSE(fs::exists(work / "escape.xml"));
        EXPECT_FALSE(fs::exists(work / "win.xml"));
    }
    EXPECT_FALSE(fs::exists("/tmp/xal-absolute.xml"));
}

TEST_F(XalPackTool, VerifyNamesTheFault)
{
    const std::vector<uint8_t> good = XalTest::RawPack({{"a.xml*"}}, "<l/>", {"aaa"});
    std::vector<uint8_t> beyond = good, badListing = XalTest::RawPack({{"a.xml*"}}, "<l", {"aaa"});
    // Overwrites the 32-bit value at byte 272 of a valid pack, which puts the entry far past the
    // end of this small file.
    XalTest::SetU32(beyond, 16 + 256, 50000);
    struct SCase {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    for (const SCase& c : std::vector<SCase>{
             {"entry beyond the end", beyond, "Pack entry a.xml lies beyond the end of the file"},
             {"listing not XML", badListing, "Pack folder listing is not valid XML"},
             {"wrong magic", std::vector<uint8_t>(20, 'x'), "This is dont XAL Game Pack!"},
             {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 200), "Pack directory of 264 bytes does not fit in a file of 200 bytes"}}) {
        work.WriteBytes("bad.pack", c.bytes);
        const SRun verify = Xalpack("verify " + Quote(work / "bad.pack"));
        EXPECT_EQ(verify.code, 1) << c.what;
        EXPECT_NE(verify.out.find(std::string("xalpack: ") + c.reason), std::string::npos) << c.what << ": " << verify.out;
        EXPECT_EQ(Xalpack("list " + Quote(work / "bad.pack")).code, 1) << c.what;
    }
    EXPECT_EQ(Xalpack("verify " + Quote(work / "absent.pack")).code, 1);
}

} // namespace
