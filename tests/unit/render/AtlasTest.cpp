/*
 * Checks how atlas descriptions in XML become entries that are looked up by image id. Each test
 * adds files to an in-memory file system, lets LoadAtlases read the atlases folder once and then
 * inspects the entries through Find. The expected values pin down the half-texel widening, the
 * order in which descriptions override each other and what absent or malformed attributes turn
 * into.
 */
#include "Engine/files/ResourceManager.h"
#include "Engine/render/Atlas.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

using namespace Xal;

namespace {

// The size is raw attribute text placed in the atlas tag, so a caller can swap it without touching
// the images.
std::string Description(const std::string& images, const char* size = "width=\"1024\" height=\"512\"")
{
    return std::string("<atlas ") + size + ">" + images + "</atlas>";
}

} // namespace

TEST(Atlas, EntriesAreWidenedByHalfATexel)
{
    fixtures::CMemoryFileSystem files;
    files.Add("atlases/worker_0.xml",
              Description("<image id=\"images/a.png\" x=\"5\" y=\"6\" width=\"64\" height=\"32.5\" u1=\"0.5\" v1=\"0.25\" "
                          "u2=\"0.75\" v2=\"0.5\" atlas=\"worker_0.png\" ox=\"3\" oy=\"-4\"/>"));
    CResourceManager resources(files, nullptr);
    CAtlasTable atlases;
    atlases.LoadAtlases("atlases", files, resources);
    const SAtlasImage* entry = atlases.Find("images/a.png");
    ASSERT_NE(entry, nullptr);
    // Half a texel is 0.5 / 1024 = 0.00048828125 across and 0.5 / 512 down; the first corner moves
    // back by it and the second moves forward. Powers of two keep the sums exact, so plain
    // equality works.
    EXPECT_EQ(entry->u1, 0.5f - 0.00048828125f);
    EXPECT_EQ(entry->v1, 0.25f - 0.5f / 512);
    EXPECT_EQ(entry->u2, 0.75f + 0.00048828125f);
    EXPECT_EQ(entry->v2, 0.5f + 0.5f / 512);
    EXPECT_EQ(entry->width, 64.0f);
    EXPECT_EQ(entry->height, 32.5f);
    EXPECT_EQ(entry->ox, 3.0f);
    EXPECT_EQ(entry->oy, -4.0f);
    EXPECT_EQ(entry->texturePath, "atlases/worker_0.png");
    EXPECT_EQ(entry->source, "worker_0");
    EXPECT_EQ(atlases.Find("images/A.png"), nullptr); // ids are case-sensitive
    EXPECT_EQ(resources.Count(), 1u);
}

TEST(Atlas, LaterDescriptionsWinAndOnlyLowerCaseXmlIsRead)
{
    fixtures::CMemoryFileSystem files;
    // b is added before a, so reading in that order would leave x with a.png.
    files.Add("atlases/b.xml", Description("<image id=\"x\" atlas=\"b.png\"/><image id=\"only_b\" atlas=\"b.png\"/>"));
    files.Add("atlases/a.xml", Description("<image id=\"x\" atlas=\"a.png\"/>"));
    files.Add("atlases/c.XML", Description("<image id=\"capital\" atlas=\"c.png\"/>"));
    files.Add("atlases/d.png", std::string("not a description"));
    files.Add("atlases/sub/e.xml", Description("<image id=\"nested\" atlas=\"e.png\"/>"));
    CResourceManager resources(files, nullptr);
    CAtlasTable atlases;
    atlases.LoadAtlases("atlases", files, resources);
    ASSERT_NE(atlases.Find("x"), nullptr);
    // Descriptions are read in name order whatever order the folder lists them in: b wins.
    EXPECT_EQ(atlases.Find("x")->texturePath, "atlases/b.png");
    EXPECT_NE(atlases.Find("only_b"), nullptr);
    EXPECT_EQ(atlases.Find("capital"), nullptr);
    EXPECT_EQ(atlases.Find("nested"), nullptr);
    // x is in both descriptions but counts once, next to only_b.
    EXPECT_EQ(atlases.Count(), 2u);
}

TEST(Atlas, NumbersAreLeadingDecimalsAndMissingOnesAreZero)
{
    fixtures::CMemoryFileSystem files;
    files.Add("atlases/a.xml", Description("<image id=\"n\" width=\"12px\" u2=\"0.5;\" atlas=\"a.png\"/>"));
    files.Add("atlases/nosize.xml", Description("<image id=\"m\" u1=\"0.25\"/>", ""));
    CResourceManager resources(files, nullptr);
    CAtlasTable atlases;
    // The capture spans only the load, and the whole text is compared below, so the trailing px
    // and semicolon must not cause a message either.
    testing::internal::CaptureStdout();
    atlases.LoadAtlases("atlases", files, resources);
    const std::string out = testing::internal::GetCapturedStdout();
    const SAtlasImage* n = atlases.Find("n");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->width, 12.0f);
    EXPECT_EQ(n->u2, 0.5f + 0.5f / 1024);
    EXPECT_EQ(n->height, 0.0f);
    EXPECT_EQ(n->ox, 0.0f);
    // Without a size the coordinates stay as written (no division by zero).
    const SAtlasImage* m = atlases.Find("m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->u1, 0.25f);
    // No atlas attribute leaves just the folder prefix.
    EXPECT_EQ(m->texturePath, "atlases/");
    EXPECT_EQ(out, "Info: Atlas description atlases/nosize.xml gives no width or height\n");
}
