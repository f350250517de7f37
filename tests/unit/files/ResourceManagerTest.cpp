/*
 * Checks the resource cache. Get hands out one counted object per path, Release lowers the count,
 * and Collect frees objects that nobody holds. The manager reads from an in-memory file system
 * that counts reads, which tells a cached answer from a new load, and it passes paths through a
 * callback backed by a map the tests fill. Much of the printed text is compared letter by letter,
 * so its odd spelling must not be changed on one side alone.
 */
#include "Engine/files/FileSystem.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/render/TextureResource.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>

namespace {

using Xal::CResourceManager;
using Xal::IResource;

using fixtures::CMemoryFileSystem;

class ResourceManagerTest : public testing::Test {
protected:
    // The manager keeps using files and redirects, so both are declared before it: members are
    // built in this order and destroyed in reverse, which lets the manager go first.
    CMemoryFileSystem files;
    std::map<std::string, std::string> redirects;
    // A path without an entry comes back unchanged, so a test that sets no redirect works with
    // plain names.
    CResourceManager manager{files, [this](const std::string& path) {
                                 auto it = redirects.find(path);
                                 return it == redirects.end() ? path : it->second;
                             }};

    // GoogleTest allows one stdout capture at a time, so calls of Output must not be nested.
    template <typename F>
    std::string Output(F&& action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ResourceManagerTest, TwoGetsShareOneObjectAndAThirdReleaseIsReported)
{
    files.Add("xml/a.xml", "<a/>");
    IResource* first = manager.Get("xml/a.xml");
    IResource* second = manager.Get("xml/a.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refs, 2);
    // One read for two Gets shows that the second was answered from the cache.
    EXPECT_EQ(files.reads["xml/a.xml"], 1);
    EXPECT_EQ(Output([&] {
                  manager.Release(first);
                  manager.Release(first);
              }),
              "");
    // At 0 the object still exists, because Collect has not run, and so it can still be inspected.
    // The release too many is reported and leaves the count at 0 instead of -1.
    EXPECT_EQ(first->refs, 0);
    EXPECT_EQ(Output([&] { manager.Release(first); }),
              "Info: xml/a.xml - something try to unsubscribe unused resource!\n");
    EXPECT_EQ(first->refs, 0);
}

TEST_F(ResourceManagerTest, KindFollowsTheExactExtensionOfTheRequestedPath)
{
    files.Add("a.xml", "<a/>");
    files.Add("a.ogg", "OggS");
    files.Add("a.png", "png");
    struct SCase {
        const char* path;
        const char* kind; // nullptr: not registered
    };
    // The kind depends on the text after the last dot of the file name, with its case. The dot in
    // "dir.xml/file" belongs to the folder, and "a.xml.bak" ends in "bak". The files a.jpg and
    // a.bmp are never added, yet they get a texture resource, since a missing file does not
    // prevent registration.
    for (const SCase& c : std::vector<SCase>{{"a.xml", "xml"},
                                             {"a.ogg", "ogg"},
                                             {"a.png", "texture"},
                                             {"a.jpg", "texture"},
                                             {"a.bmp", "texture"},
                                             {"a.PNG", nullptr},
                                             {"a.XML", nullptr},
                                             {"a.jpeg", nullptr},
                                             {"README", nullptr},
                                             {"dir.xml/file", nullptr},
                                             {"a.xml.bak", nullptr}}) {
        SCOPED_TRACE(c.path);
        IResource* resource = nullptr;
        const std::string output = Output([&] { resource = manager.Get(c.path); });
        if (!c.kind) {
            EXPECT_EQ(resource, nullptr);
            EXPECT_EQ(output, std::string("Info: Error: resouce type don't registered - ") + c.path + "\n");
            continue;
        }
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(dynamic_cast<Xal::CXMLResource*>(resource) != nullptr, std::string(c.kind) == "xml");
        EXPECT_EQ(dynamic_cast<Xal::COGGResource*>(resource) != nullptr, std::string(c.kind) == "ogg");
        EXPECT_EQ(dynamic_cast<Xal::CTextureResource*>(resource) != nullptr, std::string(c.kind) == "texture");
    }
    // Five rows name a kind. The six refused paths leave no entry behind.
    EXPECT_EQ(manager.Count(), 5u);
}

TEST_F(ResourceManagerTest, RedirectedPathIsTheKeySoBothNamesMeetOneResource)
{
    redirects["xml/old.xml"] = "xml/new.xml";
    files.Add("xml/new.xml", "<new/>");
    // The old file exists with different content, so the element name "new" and the missing read
    // of xml/old.xml prove that the redirect was followed before loading.
    files.Add("xml/old.xml", "<old/>");
    IResource* viaOld = manager.Get("xml/old.xml");
    IResource* viaNew = manager.Get("xml/new.xml");
    ASSERT_NE(viaOld, nullptr);
    EXPECT_EQ(viaOld, viaNew);
    EXPECT_EQ(viaOld->refs, 2);
    EXPECT_EQ(viaOld->name, "xml/new.xml");
    EXPECT_EQ(viaOld->path, "xml/new.xml");
    EXPECT_STREQ(dynamic_cast<Xal::CXMLResource*>(viaOld)->Document().document_element().name(), "new");
    EXPECT_EQ(files.reads.count("xml/old.xml"), 0u);
}

TEST_F(ResourceManagerTest, KindComesFromTheRequestedNameNotTheRedirect)
{
    // "a.xml" is read from a.data and still becomes an XML resource, while "b.data" is refused
    // although its target ends in ".xml".
    redirects["a.xml"] = "a.data";
    redirects["b.data"] = "b.xml";
    files.Add("a.data", "<a/>");
    files.Add("b.xml", "<b/>");
    EXPECT_NE(dynamic_cast<Xal::CXMLResource*>(manager.Get("a.xml")), nullptr);
    EXPECT_EQ(Output([&] { EXPECT_EQ(manager.Get("b.data"), nullptr); }),
              "Info: Error: resouce type don't registered - b.data\n");
}

TEST_F(ResourceManagerTest, MissingOrBrokenFilesAreRegisteredEmptyAndNotRetried)
{
    redirects["xml/gone.xml"] = "xml/elsewhere.xml";
    IResource* missing = nullptr;
    // The message names the path that was asked for, not the redirect's target. The caller still
    // gets a counted object, here with an empty document, and not a null pointer.
    EXPECT_EQ(Output([&] { missing = manager.Get("xml/gone.xml"); }), "Info: Error: no such file - xml/gone.xml\n");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->refs, 1);
    EXPECT_EQ(missing->size, 0u);
    EXPECT_FALSE(dynamic_cast<Xal::CXMLResource*>(missing)->Document().first_child());

    // The tags do not match, so parsing fails. The document is left empty instead of keeping the
    // part that was read before the error.
    files.Add("xml/broken.xml", "<a><b></a>");
    IResource* broken = nullptr;
    const std::string output = Output([&] { broken = manager.Get("xml/broken.xml"); });
    EXPECT_NE(output.find("Info: Error: xml/broken.xml is not valid XML"), std::string::npos) << output;
    EXPECT_EQ(output.find("no such file"), std::string::npos) << "the file is there, only broken: " << output;
    EXPECT_FALSE(dynamic_cast<Xal::CXMLResource*>(broken)->Document().first_child());

    // The file turns up too late: the second Get finds the registered empty object and prints
    // nothing. The single read counted is the first attempt, which failed.
    files.Add("xml/elsewhere.xml", "<late/>");
    EXPECT_EQ(Output([&] { EXPECT_EQ(manager.Get("xml/gone.xml"), missing); }), "");
    EXPECT_EQ(files.reads["xml/elsewhere.xml"], 1);
}

TEST_F(ResourceManagerTest, CollectFreesOnlyUnheldResourcesAndAGetBeforeItRevives)
{
    files.Add("a.xml", "<a/>");
    files.Add("b.ogg", "OggS");
    IResource* a = manager.Get("a.xml");
    IResource* b = manager.Get("b.ogg");
    // Both resources are held once, so this Collect must free neither.
    manager.Collect();
    EXPECT_EQ(manager.Count(), 2u);

    manager.Release(a);
    EXPECT_EQ(manager.Get("a.xml"), a); // revived without a reload
    EXPECT_EQ(files.reads["a.xml"], 1);
    manager.Release(a);
    manager.Release(b);
    // Both counts are 0 now, so a and b point to freed objects from here on and must not be used.
    // The next Get has to load again, which raises the reads to 2.
    manager.Collect();
    EXPECT_EQ(manager.Count(), 0u);
    ASSERT_NE(manager.Get("a.xml"), nullptr);
    EXPECT_EQ(files.reads["a.xml"], 2);
}

TEST_F(ResourceManagerTest, ReportCountsImagesByDecodedSizeSortedSmallestFirst)
{
    // big.ogg has 4072 bytes, shown as 3kb because the rest is cut off, and the 4 bytes of
    // tiny.xml show as 0kb.
    files.Add("big.ogg", std::string(3 * 1024 + 1000, 'o'));
    files.Add("tiny.xml", "<t/>");
    files.Add("atlas.png", std::string(2048, 'p'));
    manager.Get("big.ogg");
    manager.Get("tiny.xml");
    manager.Get("tiny.xml");
    auto* texture = dynamic_cast<Xal::CTextureResource*>(manager.Get("atlas.png"));
    ASSERT_NE(texture, nullptr);
    // The test sets the size itself, as the file holds no real image. At 4 bytes a pixel 256 x 256
    // makes 262144 bytes, or 256kb, whatever the 2048 bytes of the file say. The total adds the
    // cut values: 0 + 3 + 256 = 259kb, and 259 / 1024 prints as 0.25293mb.
    texture->width = 256;
    texture->height = 256;
    EXPECT_EQ(Output([&] { manager.Report(); }),
              "Info: Resource: tiny.xml.\n"
              "Info: Size: 0kb. Refs: 2\n"
              "Info: Resource: big.ogg.\n"
              "Info: Size: 3kb. Refs: 1\n"
              "Info: Resource: atlas.png.\n"
              "Info: Size: 256kb. Refs: 1\n"
              "Info: -------------------------------------------\n"
              "Info: Total size: 0.25293mb\n");
}

TEST_F(ResourceManagerTest, EmptyReport)
{
    EXPECT_EQ(Output([&] { manager.Report(); }), "Info: -------------------------------------------\nInfo: Total size: 0mb\n");
}

TEST_F(ResourceManagerTest, ReleaseOfNothingIsIgnored)
{
    EXPECT_EQ(Output([&] { manager.Release(nullptr); }), "");
}

} // namespace
