/*
 * Builds pack archives in memory, damaged ones included, and checks what the reader indexes from
 * them. RawPack lays out a 16-byte header, directory records of 264 bytes, the size and text of an
 * XML folder listing, and then the contents. Index runs the reader over those bytes and returns
 * the pack together with what it printed. The tests then look at entries, folders and problems
 * separately, because a fault in one part need not cost the others.
 */
#include "Engine/files/PackFile.h"
#include "tests/support/PackBytes.h"

#include <gtest/gtest.h>

namespace {

using Xal::CPackFile;
using XalTest::RawPack;
using XalTest::SRawEntry;

// The pack sits behind a pointer, so the struct can be returned by value without moving the pack
// itself.
struct SIndexed {
    std::unique_ptr<CPackFile> pack = std::make_unique<CPackFile>();
    std::string output;
};

// Most callers pass a temporary, so their later lookups run after the bytes are gone and rest on
// what indexing recorded.
SIndexed Index(const std::vector<uint8_t>& bytes)
{
    SIndexed result;
    // Only the indexing call is captured; GoogleTest allows one stdout capture at a time, so it
    // must be closed before the next one starts.
    testing::internal::CaptureStdout();
    result.pack->IndexBytes(bytes.data(), bytes.size());
    result.output = testing::internal::GetCapturedStdout();
    return result;
}

const std::string kListing = "<pack><directory name=\"xml\"><file name=\"config.xml\"/></directory></pack>";

// The stored name "xml\config.xml#" loses exactly its last character and becomes "xml/config.xml".
// The conversion applies to stored names alone: a lookup with a backslash finds nothing.
TEST(PackFile, StoredNameDropsItsExtraCharacterAndTurnsBackslashes)
{
    const SIndexed indexed = Index(RawPack({{"xml\\config.xml#"}}, kListing, {"<c/>"}));
    ASSERT_NE(indexed.pack->Find("xml/config.xml"), nullptr);
    EXPECT_EQ(indexed.pack->Find("xml/config.xml")->size, 4u);
    EXPECT_EQ(indexed.pack->Find("xml/config.xm"), nullptr);
    EXPECT_EQ(indexed.pack->Find("xml\\config.xml"), nullptr);
    EXPECT_EQ(indexed.output, "");
    EXPECT_TRUE(indexed.pack->Problems().empty());
}

// Lookup does no path clean-up, so "./", doubled slashes, a leading slash or another case each
// miss the entry.
TEST(PackFile, LookupIsExactAndCaseSensitive)
{
    const SIndexed indexed = Index(RawPack({{"images/a.png*"}}, "<p/>", {"png"}));
    EXPECT_NE(indexed.pack->Find("images/a.png"), nullptr);
    for (const char* other : {"Images/a.png", "images/A.png", "./images/a.png", "images//a.png", "/images/a.png"})
        EXPECT_EQ(indexed.pack->Find(other), nullptr) << other;
}

// With no records the listing follows the header directly, and its folders must still be read
// although there are no entries to match them.
TEST(PackFile, EmptyDirectoryStillReadsTheListing)
{
    const SIndexed indexed = Index(RawPack({}, kListing));
    EXPECT_TRUE(indexed.pack->IsOpen());
    EXPECT_TRUE(indexed.pack->Entries().empty());
    ASSERT_EQ(indexed.pack->Folders().count("xml"), 1u);
    EXPECT_EQ(indexed.pack->Folders().at("xml"), std::vector<std::string>{"config.xml"});
}

// The name of the root element does not matter, and children other than directory are passed over.
// A directory without a name files its content under the empty key, which stands for the top
// folder.
TEST(PackFile, ListingKeepsFolderNamesAsWrittenAndConvertsFileNames)
{
    const std::string listing =
        "<any>"
        "<directory name=\"a\\b\"><file name=\"c\\d.xml\"/><file/></directory>"
        "<directory name=\"a\\b\"><file name=\"e.xml\"/></directory>"
        "<directory><file name=\"top.xml\"/></directory>"
        "<other name=\"skipped\"><file name=\"x\"/></other>"
        "</any>";
    const SIndexed indexed = Index(RawPack({}, listing));
    const auto& folders = indexed.pack->Folders();
    ASSERT_EQ(folders.count("a\\b"), 1u);
    // Folder keys keep the backslash, unlike entry names and the file names inside the listing, so
    // a caller must ask for the folder as it was written.
    EXPECT_EQ(folders.count("a/b"), 0u);
    // A repeated folder appends; a file without a name reads as "".
    EXPECT_EQ(folders.at("a\\b"), (std::vector<std::string>{"c/d.xml", "", "e.xml"}));
    EXPECT_EQ(folders.at(""), std::vector<std::string>{"top.xml"});
    EXPECT_EQ(folders.count("skipped"), 0u);
}

TEST(PackFile, RepeatedKeyKeepsTheLastRecord)
{
    const SIndexed indexed = Index(RawPack({{"a.xml*"}, {"a.xml*"}}, "<p/>", {"first", "second!"}));
    ASSERT_NE(indexed.pack->Find("a.xml"), nullptr);
    // The size tells the records apart: "second!" has 7 bytes and "first" has 5.
    EXPECT_EQ(indexed.pack->Find("a.xml")->size, 7u);
}

TEST(PackFile, MagicIsReadAsZeroTerminatedText)
{
    EXPECT_TRUE(Index(RawPack({{"a*"}}, "<p/>", {"x"}, 1, "XALPACK")).pack->Problems().empty());
    // Text after a zero byte does not count, nor does another spelling.
    for (const char* magic : {"xalpack", "\0XALPACK", "XALPAC", "ZIPFILE"}) {
        const SIndexed indexed = Index(RawPack({{"a*"}}, "<p/>", {"x"}, 1, magic));
        EXPECT_EQ(indexed.output, "Info: This is dont XAL Game Pack!\n") << magic;
        // A rejected archive still counts as open; it simply has no entries.
        EXPECT_TRUE(indexed.pack->IsOpen());
        EXPECT_TRUE(indexed.pack->Entries().empty());
    }
}

// Damaged archives: each prints one line and leaves out what cannot be trusted; the
// rest falls through to disk.
struct SBadCase {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;        // the whole first printed line
    size_t entries;             // entries that survive
    bool folders;               // whether the listing survives
};

// The vector is taken by value, so cutting it leaves the caller's good archive intact for the next
// case.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> WithDirectorySize(std::vector<uint8_t> bytes, uint32_t size)
{
    // The directory size is the last field of the 16-byte header, at offset 12.
    XalTest::SetU32(bytes, 12, size);
    return bytes;
}

std::vector<uint8_t> WithListingSize(std::vector<uint8_t> bytes, uint32_t entries, uint32_t size)
{
    // The listing size comes right after the last record: with two entries it is at 16 + 264 * 2 =
    // 544.
    XalTest::SetU32(bytes, 16 + 264 * entries, size);
    return bytes;
}

// Each case damages one thing, so the message and the surviving parts can be tied to it. Faults in
// the header or the directory size cost the whole archive, a bad record costs only itself, and a
// bad listing costs only the folders. An entry size of 0xFFFFFFFF with 600 would wrap to 599 in
// 32-bit arithmetic and seem to fit, so that case needs a wider sum.
std::vector<SBadCase> BadCases()
{
    // The archive has 16 + 2 * 264 + 4 + 72 + 6 = 626 bytes, the size quoted in the messages
    // below; adding to kListing or to the contents changes it.
    const std::vector<uint8_t> good = RawPack({{"a.xml*"}, {"b.xml*"}}, kListing, {"aaa", "bbb"});
    return {
        {"empty file", {}, "Info: This is dont XAL Game Pack!", 0, false},
        {"shorter than the magic", Truncated(good, 5), "Info: This is dont XAL Game Pack!", 0, false},
        {"wrong version", RawPack({{"a.xml*"}}, kListing, {"aaa"}, 2), "Info: Pack version isn't 1!", 0, false},
        {"version zero", RawPack({{"a.xml*"}}, kListing, {"aaa"}, 0), "Info: Pack version isn't 1!", 0, false},
        {"header cut after the magic", Truncated(good, 10),
         "Info: Pack header is truncated: the file has only 10 bytes; the archive is ignored", 0, false},
        {"directory size not a multiple of 264", WithDirectorySize(good, 263),
         "Info: Pack directory size 263 is not a multiple of 264; the archive is ignored", 0, false},
        {"directory larger than the file", WithDirectorySize(good, 264 * 1000),
         "Info: Pack directory of 264000 bytes does not fit in a file of 626 bytes; the archive is ignored", 0, false},
        {"directory cut short", Truncated(good, 16 + 264 + 100),
         "Info: Pack directory of 528 bytes does not fit in a file of 380 bytes; the archive is ignored", 0, false},
        {"entry beyond the end", RawPack({{"a.xml*", 10, 4000}, {"b.xml*"}}, kListing, {"", "bbb"}),
         "Info: Pack entry a.xml lies beyond the end of the file; it is read from disk", 1, true},
        {"entry size running past the end", RawPack({{"a.xml*", 0xFFFFFFFFu, 600}, {"b.xml*"}}, kListing, {"", "bbb"}),
         "Info: Pack entry a.xml lies beyond the end of the file; it is read from disk", 1, true},
        {"name without a zero", RawPack({{"", 0, 0, true}, {"b.xml*"}}, kListing, {"", "bbb"}),
         "Info: Pack entry 0 has a name without a terminating zero; entry skipped", 1, true},
        {"listing not XML", RawPack({{"a.xml*"}}, "<pack><directory", {"aaa"}),
         "Info: Pack folder listing is not valid XML (Error parsing start element tag at byte 15); no folders read", 1,
         false},
        {"listing size past the end", WithListingSize(good, 2, 5000),
         "Info: Pack folder listing of 5000 bytes runs past the end of the file; no folders read", 2, false},
        {"no listing at all", Truncated(RawPack({{"a.xml*", 0, 0}}, ""), 16 + 264),
         "Info: Pack has no folder listing after its directory; no folders read", 1, false},
    };
}

TEST(PackFile, DamagedArchivesReportAndKeepOnlyWhatIsSound)
{
    for (const SBadCase& bad : BadCases()) {
        SCOPED_TRACE(bad.what);
        const SIndexed indexed = Index(bad.bytes);
        // Only the first printed line is compared; later output is not checked.
        EXPECT_EQ(indexed.output.substr(0, indexed.output.find('\n')), bad.message);
        EXPECT_TRUE(indexed.pack->IsOpen());
        EXPECT_EQ(indexed.pack->Entries().size(), bad.entries);
        EXPECT_EQ(!indexed.pack->Folders().empty(), bad.folders);
        // Each fault must also be kept in Problems, not just printed.
        EXPECT_FALSE(indexed.pack->Problems().empty());
        // Nothing indexed lies outside the file.
        for (const auto& [key, entry] : indexed.pack->Entries())
            EXPECT_LE(uint64_t(entry.offset) + entry.size, bad.bytes.size()) << key;
    }
}

// The last record decides even when it is bad: the earlier sound record with the same name is not
// brought back, so the key disappears.
TEST(PackFile, ABadLastRecordOfARepeatedKeyDropsTheKey)
{
    const SIndexed indexed = Index(RawPack({{"a.xml*"}, {"a.xml*", 5, 9000}}, "<p/>", {"aaa", ""}));
    EXPECT_EQ(indexed.pack->Find("a.xml"), nullptr);
}

TEST(PackFile, IndexedBytesCannotBeReadAsFiles)
{
    const SIndexed indexed = Index(RawPack({{"a.xml*"}}, "<p/>", {"aaa"}));
    std::vector<uint8_t> out;
    ASSERT_NE(indexed.pack->Find("a.xml"), nullptr);
    // An entry found in memory still cannot be read, because the pack was never opened from a
    // file; Read must report this by returning false.
    EXPECT_FALSE(indexed.pack->Read(*indexed.pack->Find("a.xml"), out));
}

} // namespace
