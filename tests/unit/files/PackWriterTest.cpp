/*
 * Checks the pack writer by handing its bytes to the pack reader, so both sides of the format must
 * agree. Files are added by name and content, and WriteBytes then produces the whole archive with
 * sorted records, a folder listing and the contents. Names that would not survive this trip are
 * refused on adding, with a reason in the error text.
 */
#include "Engine/files/PackFile.h"
#include "Engine/files/PackWriter.h"

#include <gtest/gtest.h>

namespace {

using Xal::CPackFile;
using Xal::CPackWriter;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The helper returns a value, so it has to use EXPECT, as GoogleTest's ASSERT macros need a void
// function. A failed write is reported and whatever is in the buffer is still returned.
std::vector<uint8_t> Write(const CPackWriter& writer)
{
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(writer.WriteBytes(out, error)) << error;
    return out;
}

TEST(PackWriter, NamesTheArchiveCannotCarryAreRefused)
{
    struct SCase {
        std::string name;
        const char* reason;
    };
    // The limit of 254 leaves room for two more bytes in a 256-byte name field. A single dot part
    // is refused with the same message as a double dot. The last name is built with an explicit
    // length, since otherwise it would end at its zero byte and pass as "a".
    const std::vector<SCase> cases = {
        {"", "empty"},
        {std::string(255, 'n'), "is 255 bytes long; an archive entry holds at most 254"},
        {"a\\b.xml", "backslash"},
        {"/etc/passwd", "absolute"},
        {"../up.xml", "\"..\" part"},
        {"a/../b.xml", "\"..\" part"},
        {"a//b.xml", "empty"},
        {"./a.xml", "\"..\" part"},
        {"a/", "empty"},
        {std::string("a\0b", 3), "zero byte"},
    };
    for (const SCase& bad : cases) {
        CPackWriter writer;
        std::string error;
        EXPECT_FALSE(writer.AddBytes(bad.name, {}, error)) << bad.name;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.name << ": " << error;
        // A refused name must leave no trace in the writer.
        EXPECT_EQ(writer.Count(), 0u);
    }
}

TEST(PackWriter, LongestNameFitsWithItsExtraCharacterAndZero)
{
    // 250 + 4 characters give exactly the 254 allowed.
    const std::string longest = std::string(250, 'n') + ".xml";
    ASSERT_EQ(longest.size(), CPackWriter::kMaxNameLength);
    CPackWriter writer;
    std::string error;
    ASSERT_TRUE(writer.AddBytes(longest, Bytes("<x/>"), error)) << error;
    const std::vector<uint8_t> bytes = Write(writer);
    // The first record starts at byte 16 with its name, so the tail character is at 16 + 254 = 270
    // and the zero at 271, the last byte of the name field.
    EXPECT_EQ(bytes[16 + longest.size()], uint8_t(CPackWriter::kNameTail));
    EXPECT_EQ(bytes[16 + longest.size() + 1], 0);
    CPackFile pack;
    pack.IndexBytes(bytes.data(), bytes.size());
    EXPECT_NE(pack.Find(longest), nullptr);
    EXPECT_TRUE(pack.Problems().empty());
}

// The output depends on the set of files alone, which makes archives comparable byte for byte.
// Adding a name again is an error and not a replacement.
TEST(PackWriter, SameFilesGiveTheSameBytesWhateverTheOrderOfAdding)
{
    std::string error;
    CPackWriter first, second;
    ASSERT_TRUE(first.AddBytes("b/c.xml", Bytes("c"), error));
    ASSERT_TRUE(first.AddBytes("a.ogg", Bytes("aa"), error));
    ASSERT_TRUE(second.AddBytes("a.ogg", Bytes("aa"), error));
    ASSERT_TRUE(second.AddBytes("b/c.xml", Bytes("c"), error));
    EXPECT_EQ(Write(first), Write(second));
    EXPECT_FALSE(first.AddBytes("a.ogg", Bytes("again"), error));
    EXPECT_NE(error.find("added twice"), std::string::npos);
}

// Records are sorted by name, and the contents follow in the same order without gaps: "a.xml",
// "empty.ogg", "z.xml".
TEST(PackWriter, ContentsFollowTheSortedDirectoryAndReadBack)
{
    std::string error;
    CPackWriter writer;
    ASSERT_TRUE(writer.AddBytes("z.xml", Bytes("zz"), error));
    ASSERT_TRUE(writer.AddBytes("a.xml", Bytes("a"), error));
    ASSERT_TRUE(writer.AddBytes("empty.ogg", {}, error));
    const std::vector<uint8_t> bytes = Write(writer);
    CPackFile pack;
    pack.IndexBytes(bytes.data(), bytes.size());
    ASSERT_EQ(pack.Entries().size(), 3u);
    const auto a = *pack.Find("a.xml"), empty = *pack.Find("empty.ogg"), z = *pack.Find("z.xml");
    // The empty file still has an entry; with size 0 it starts and ends where "z.xml" begins.
    EXPECT_EQ(a.offset + a.size, empty.offset);
    EXPECT_EQ(empty.offset + empty.size, z.offset);
    // Contents are the last part of the archive, so the last file ends at its final byte.
    EXPECT_EQ(z.offset + z.size, bytes.size());
    EXPECT_EQ(std::string(bytes.begin() + a.offset, bytes.begin() + a.offset + a.size), "a");
    EXPECT_EQ(std::string(bytes.begin() + z.offset, bytes.begin() + z.offset + z.size), "zz");
}

// The listing is derived from the file names: every parent folder appears, and subfolders are
// named inside their parent next to the files.
TEST(PackWriter, ListingNamesWhatADiskListingOfEachFolderWouldShow)
{
    std::string error;
    CPackWriter writer;
    for (const char* name : {"atlases/worker_0.xml", "atlases/worker_0.png", "localization/en/strings.xml", "top.xml"})
        ASSERT_TRUE(writer.AddBytes(name, Bytes("x"), error)) << error;
    const std::vector<uint8_t> bytes = Write(writer);
    CPackFile pack;
    pack.IndexBytes(bytes.data(), bytes.size());
    const auto& folders = pack.Folders();
    // The .xml was added first, so this order shows that names are sorted.
    EXPECT_EQ(folders.at("atlases"), (std::vector<std::string>{"worker_0.png", "worker_0.xml"}));
    // "localization" holds no file of its own but must still exist, listing its subfolder "en".
    EXPECT_EQ(folders.at("localization"), std::vector<std::string>{"en"});
    EXPECT_EQ(folders.at("localization/en"), std::vector<std::string>{"strings.xml"});
    EXPECT_EQ(folders.at(""), (std::vector<std::string>{"atlases", "localization", "top.xml"}));
    EXPECT_EQ(folders.size(), 4u);
}

TEST(PackWriter, NamesNeedingEscapesSurviveTheListing)
{
    std::string error;
    CPackWriter writer;
    // The ampersand, angle brackets and quotes all have a meaning inside an XML attribute, so
    // unescaped they would damage the listing while the record itself stayed readable.
    const std::string odd = "odd/a&b <\"c\">.xml";
    ASSERT_TRUE(writer.AddBytes(odd, Bytes("x"), error)) << error;
    const std::vector<uint8_t> bytes = Write(writer);
    CPackFile pack;
    pack.IndexBytes(bytes.data(), bytes.size());
    EXPECT_TRUE(pack.Problems().empty());
    EXPECT_NE(pack.Find(odd), nullptr);
    EXPECT_EQ(pack.Folders().at("odd"), std::vector<std::string>{"a&b <\"c\">.xml"});
}

} // namespace
