// What is shown or read when data is missing or wrong: the placeholder picture, opaque clip
// parts, decimal numbers only, and localised texts that answer the same every time.
#include "Engine/files/ResourceManager.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/text/Localization.h"
#include "tests/unit/scene/SceneTestSupport.h"
#include "tests/unit/text/StringTableSupport.h"

#include <cfloat>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using Xal::CGraphicsObject;

// Every case runs on this one fixture, one after the other, so the engine and the files a case
// wrote are still there for the next. A case must therefore write what it needs itself and not
// rely on a fresh engine.
class Fallbacks : public testing::Test, public testsupport::SceneFixture {
public: // the cases below are lambdas that take the fixture
    // The sprite shows the whole placeholder at size and holds no resource of its own.
    void ExpectPlaceholder(const CGraphicsObject& sprite, Xal::Vector size)
    {
        EXPECT_EQ(sprite.GetTextureResource(), engine->textures->PlaceholderResource());
        EXPECT_FALSE(sprite.IsFromAtlas());
        EXPECT_EQ(sprite.GetUVRect(), (std::array<float, 4>{0, 0, 1, 1}));
        EXPECT_EQ(sprite.GetSize(), size);
        // Collect comes first because Count also includes resources that nobody uses any more.
        // After it, a count above heldBefore can only mean that something still holds a reference,
        // for example to a picture that failed to load.
        engine->resources->Collect();
        EXPECT_EQ(engine->resources->Count(), heldBefore) << "a resource the sprite does not use is still held";
    }
    void LoadAtlasEntry(const std::string& attributes)
    {
        // The entry is 16 by 8 with a u range of 0 to 0.25, so a sprite that took even part of it
        // differs from the placeholder in size and rectangle. The attributes go into the image tag
        // and let each case choose the atlas file name.
        WriteText("atlases/a.xml", "<atlas width=\"64\" height=\"64\"><image id=\"ui/star\" width=\"16\" height=\"8\" "
                                   "u1=\"0\" v1=\"0\" u2=\"0.25\" v2=\"0.125\" " + attributes + "/></atlas>");
        engine->atlases.LoadAtlases("atlases");
    }
    std::unique_ptr<Xal::CBaseObject> LoadScreen(const std::string& text)
    {
        // The caller owns the returned root and has to keep it while it uses objects found in it.
        // Each call writes the same path again.
        WriteText("xml/screens/s.xml", text);
        auto screen = std::make_unique<Xal::CBaseObject>("screen");
        screen->LoadFromFile("xml/screens/s.xml");
        return screen;
    }
    // Number of resources held before the current case, taken after a Collect. The loop at the end
    // of the test sets it anew for each case, so leftovers of one case are not blamed on the next.
    size_t heldBefore = 0;
};

std::u16string Text(Xal::CLocalization& texts, const char* key) { return texts.GetText(key); }

using testsupport::StringTable;

// The cases stand in a table and SCOPED_TRACE adds the name of the running one to a failure. An
// ASSERT inside a lambda leaves only that lambda, so the later cases still run.
TEST_F(Fallbacks, MissingOrWrongDataFallsBackAsDescribed)
{
    struct SCase {
        const char* name;
        std::function<void(Fallbacks&)> run;
    };
    const SCase cases[] = {
        {"an atlas entry without an atlas file name shows the placeholder",
         [](Fallbacks& t) {
             t.LoadAtlasEntry("");
             CGraphicsObject sprite("sprite");
             // The output is caught and dropped because this case is about the picture, not the
             // wording. A capture has to be ended before the next one begins; gtest allows only
             // one at a time.
             testing::internal::CaptureStdout();
             sprite.SetTexture("ui/star");
             testing::internal::GetCapturedStdout();
             // 32 by 32 is the placeholder's own size. The 16 by 8 of the entry must not survive
             // when its picture cannot be used.
             t.ExpectPlaceholder(sprite, {32, 32, 0});
         }},
        {"an atlas entry whose texture is not an image shows the placeholder",
         [](Fallbacks& t) {
             // The name leads to the atlas description itself: a file that does exist but is not a
             // picture.
             t.LoadAtlasEntry("atlas=\"a.xml\"");
             CGraphicsObject sprite("sprite");
             sprite.SetTexture("ui/star");
             t.ExpectPlaceholder(sprite, {32, 32, 0});
         }},
        {"an atlas entry whose image cannot be decoded shows the placeholder",
         [](Fallbacks& t) {
             // Here the name looks like a picture and the file exists, so the failure comes only
             // when the content is decoded.
             t.WriteText("atlases/broken.png", "not a picture");
             t.LoadAtlasEntry("atlas=\"broken.png\"");
             CGraphicsObject sprite("sprite");
             testing::internal::CaptureStdout();
             sprite.SetTexture("ui/star");
             testing::internal::GetCapturedStdout();
             t.ExpectPlaceholder(sprite, {32, 32, 0});
         }},
        {"an image with a size and no texture shows the placeholder at that size",
         [](Fallbacks& t) {
             // The size written in the screen file wins over the placeholder's 32 by 32, while the
             // texture rectangle still covers the whole placeholder.
             auto screen = t.LoadScreen(R"(<s><object type="image" id="box" width="100" height="50"/></s>)");
             auto* box = dynamic_cast<CGraphicsObject*>(screen->GetChild("box", false));
             ASSERT_NE(box, nullptr);
             t.ExpectPlaceholder(*box, {100, 50, 0});
         }},
        {"a clip keyframe without alpha is opaque and a huge alpha is full",
         [](Fallbacks& t) {
             // The value 1e9 has to be limited before it is stored as a byte. 1,000,000,000 is a
             // multiple of 256, so keeping just its low byte would give 0 and an invisible part
             // instead of 255.
             pugi::xml_document document;
             document.load_string(R"(<c><walk time="1">
                 <part name="plain"><key time="0" x="1"/></part>
                 <part name="huge"><key time="0" alpha="1e9"/></part>
               </walk></c>)");
             Xal::CClip clip("clip");
             clip.LoadFromNode(document.document_element(), "");
             (void)t;
             ASSERT_EQ(clip.Parts().size(), 2u);
             EXPECT_EQ(clip.Parts()[0]->GetColor().A(), 255);
             EXPECT_EQ(clip.Parts()[1]->GetColor().A(), 255);
         }},
        {"numbers in screen files are decimal only",
         [](Fallbacks& t) {
             // The C library's own float parsing would take "0x10" as 16 and "0X1p3" as 8, and
             // would accept nan and inf. Here reading stops at the x and leaves 0, and words count
             // as 0. Ordinary decimals stay lenient: a leading blank and an exponent are fine,
             // "12px" gives 12, ".5e" gives 0.5, and the overflowing "1e999" becomes FLT_MAX
             // instead of infinity.
             auto screen = t.LoadScreen(R"(<s>
                 <object type="base" id="hex" x="0x10" y="0X1p3"/>
                 <object type="base" id="words" x="nan" y="inf" angle="infinity"/>
                 <object type="base" id="decimal" x=" -2.5e1" y="12px" width="1e999" height=".5e"/>
               </s>)");
             const auto position = [&](const char* id) { return screen->GetChild(id, false)->GetPosition(); };
             EXPECT_EQ(position("hex"), Xal::Vector(0, 0, 0));
             EXPECT_EQ(position("words"), Xal::Vector(0, 0, 0));
             EXPECT_EQ(screen->GetChild("words", false)->GetRotation(), 0.0f);
             EXPECT_EQ(position("decimal"), Xal::Vector(-25, 12, 0));
             EXPECT_EQ(screen->GetChild("decimal", false)->GetSize(), Xal::Vector(FLT_MAX, 0.5f, 0));
         }},
        {"a reference chain cut at the bound answers the same every time",
         [](Fallbacks&) {
             const auto key = [](const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); };
             std::vector<std::pair<std::string, std::string>> rows;
             // Builds k1 -> #k2, k2 -> #k3 and so on up to k19 -> #k20, where k20 holds the real
             // text. From k1 that is 19 references, from k3 it is 17, and from "short" only 3:
             // k18, k19, k20.
             for (int i = 1; i < 20; ++i) rows.push_back({key("k", i), key("#k", i + 1)});
             rows.push_back({"k20", "end"});
             rows.push_back({"short", "#k18"});
             pugi::xml_document document;
             document.load_string(StringTable(rows).c_str());
             Xal::CLocalization texts;
             texts.LoadTable(document.document_element());
             // A chain that is too long gives the key's own cell, not the point where the walk
             // stopped. k1 is asked twice because an answer stored halfway by the first lookup
             // would change the second. "short" and k19 come after the cut lookups to show that
             // those left nothing behind on the keys they passed.
             EXPECT_EQ(Text(texts, "k1"), u"#k2");
             EXPECT_EQ(Text(texts, "k1"), u"#k2");
             EXPECT_EQ(Text(texts, "k3"), u"#k4");
             EXPECT_EQ(Text(texts, "short"), u"end");
             EXPECT_EQ(Text(texts, "k19"), u"end");
         }},
        {"a reference loop keeps every cell and is reported once",
         [](Fallbacks&) {
             pugi::xml_document document;
             // a, b and c form the loop; d lies outside it and only leads into it. Each lookup
             // still returns the key's own cell.
             document.load_string(StringTable({{"a", "#b"}, {"b", "#c"}, {"c", "#a"}, {"d", "#b"}}).c_str());
             Xal::CLocalization texts;
             texts.LoadTable(document.document_element());
             testing::internal::CaptureStdout();
             EXPECT_EQ(Text(texts, "a"), u"#b");
             EXPECT_EQ(Text(texts, "b"), u"#c");
             EXPECT_EQ(Text(texts, "a"), u"#b");
             EXPECT_EQ(Text(texts, "d"), u"#b");
             EXPECT_EQ(Text(texts, "c"), u"#a");
             // Five lookups run into the loop, yet one line is printed, and it names a, the key
             // that was asked first.
             EXPECT_EQ(testing::internal::GetCapturedStdout(),
                       "Info: Text a refers to itself through other texts; it is shown as it stands\n");
         }},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        engine->resources->Collect();
        heldBefore = engine->resources->Count();
        test.run(*this);
    }
}

} // namespace
