// Bitmap fonts and labels: reading BMFont descriptions, measuring, placing and wrapping.
#include "Engine/core/Utf.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/text/BmFont.h"
#include "Engine/text/LabelObject.h"
#include "tests/support/PeakMemory.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using Xal::CLabelObject;

// Every glyph 10 wide with an advance of 10; "AV" kerns by -2.
Xal::SFont TestFont()
{
    Xal::SFont font;
    for (char16_t id : std::u16string(u"ABVй")) {
        Xal::SGlyph g;
        g.id = id;
        g.width = 10;
        g.height = 12;
        g.xadvance = 10;
        // Taken before the push, so it is the glyph's own position: 0 for A up to 3 for й.
        g.index = int(font.glyphs.size());
        font.glyphs.push_back(g);
    }
    // Glyphs are found by binary search on their id, so the list must be in ascending order. The
    // letters above already are; the sort keeps that true if others are added.
    std::sort(font.glyphs.begin(), font.glyphs.end(), [](auto& a, auto& b) { return a.id < b.id; });
    font.kernings.push_back({'A', 'V', -2});
    font.lineHeight = 20;
    font.halfSize = 6;
    font.texturePath = "fonts/test.png";
    return font;
}

// Each test gets a small engine, the test font and one empty label in the scene tree. Tests change
// the label and then look either at the layout, through its glyphs and corners, or at what the
// null device was told to draw.
class Labels : public testing::Test {
protected:
    Labels()
    {
        // The size matters little, but the path must be the one TestFont names as its texture.
        h.WriteImage("fonts/test.png", 64, 64);
        h.engine->fonts.Add("test", TestFont());
        // The tree owns the label once it is added, so the fixture keeps a plain pointer and
        // doesn't delete it.
        label = new CLabelObject("label");
        h.engine->scenes.Root().AddChild(label);
    }
    // Left x of every character shown, in layout order, relative to the first line's start.
    std::vector<float> GlyphXs()
    {
        std::vector<float> xs;
        for (size_t i = 0; i < label->GetGlyphs().Count(); ++i) xs.push_back(label->GetGlyphs().At(i).x);
        return xs;
    }
    // Right edges in world units of the last character of each line (keyed by line top).
    std::map<float, float> LineRightEdges()
    {
        std::map<float, float> edges;
        for (size_t i = 0; i < label->GetGlyphs().Count(); ++i) {
            const float right = label->GlyphCorners(i)[1].x;
            float& edge = edges[label->GetGlyphs().At(i).y];
            edge = std::max(edge, right);
        }
        return edges;
    }
    // The draw calls of one frame with a texture (the design band's stencil quad has none).
    std::vector<Xal::CNullGraphicsDevice::SDraw> DrawFrame()
    {
        // The device collects draws across frames, so the list is emptied to leave just this
        // frame's.
        h.Device().draws.clear();
        h.engine->Draw();
        std::vector<Xal::CNullGraphicsDevice::SDraw> textured;
        for (const auto& draw : h.Device().draws)
            if (draw.texture) textured.push_back(draw);
        return textured;
    }
    testsupport::SceneFixture h;
    CLabelObject* label = nullptr;
};

TEST_F(Labels, ASpaceAdvancesThePenBySpacingPlusSpaceButMeasuresSpaceOnly)
{
    label->SetFont("test", u"A B");
    // The pen moves 10 plus a spacing of 1 past A, to 11, then 8 for the space plus 1 of spacing,
    // so B stands at 20.
    EXPECT_EQ(GlyphXs(), (std::vector<float>{0, 20}));
    // Measuring leaves out the spacing after the space: 11 + 8 + 11 = 30, one less than where the
    // pen ends.
    EXPECT_FLOAT_EQ(label->Measure(), 30.0f);
}

TEST_F(Labels, KerningAndMissingCharactersInMeasureAndPlacement)
{
    label->SetFont("test", u"AVxB");
    // A: 11; V: kerning -2 + 22; x has no glyph and is skipped; B: 31.
    EXPECT_FLOAT_EQ(label->Measure(), 31.0f);
    // V would start at 11, and kerning pulls it back to 9. It ends at 20, where B starts because x
    // takes no room.
    EXPECT_EQ(GlyphXs(), (std::vector<float>{0, 9, 20}));
    // A character without a glyph does not part a kerning pair.
    label->SetText(u"AxV");
    // V still moves from 11 to 9, so the pair is formed from the last character that had a glyph.
    EXPECT_EQ(GlyphXs(), (std::vector<float>{0, 9}));
    EXPECT_FLOAT_EQ(label->Measure(), 20.0f);
}

TEST_F(Labels, WrapsAtTheLastSpaceOrInsideAWordLongerThanTheLine)
{
    struct Case {
        std::u16string text;
        size_t lines;
    };
    const Case cases[] = {
        {u"AAAA AAAA AAAA", 2}, // 96 units fit, the second space reaches 104
        {u"AAAAAAAAAAAA", 2},   // one word: cut where the limit is reached (9 + 3)
        {u"AAAA\nA", 2},
        {u"AAAA", 1},
    };
    for (const Case& c : cases) {
        // Clears the previous case's text before the width is set, so each case starts from an
        // empty label.
        label->SetFont("test", u"");
        label->SetMaxWidth(100);
        label->SetText(c.text);
        EXPECT_EQ(label->GetLineCount(), c.lines) << Xal::Utf16ToUtf8(c.text);
        // A line may pass the limit by at most one character, which is 10 wide plus 1 of spacing.
        EXPECT_LE(label->GetSize().x, 100.0f + 11.0f) << Xal::Utf16ToUtf8(c.text);
    }
    label->SetText(u"AAAAAAAAAAAA");
    // Cutting inside a word must not lose a character or add one.
    EXPECT_EQ(GlyphXs().size(), 12u);
    // Nine characters measure 99 and a tenth would make 110, so the first line holds nine and sets
    // the width of the label.
    EXPECT_FLOAT_EQ(label->GetSize().x, label->Measure(0, 9));
}

TEST_F(Labels, ATextLongerOrTallerThanItsBoxIsDrawnSmallerToFit)
{
    pugi::xml_document doc;
    doc.load_string(R"(<object type="label" font="test" text="AAAAAAAAAAAA" sx="0.5" sy="0.5" fit_width="40"/>)");
    label->LoadFromXML(doc.first_child(), nullptr);
    // Measure knows nothing of scale: twelve characters give 132, which the label's scale of 0.5
    // turns into 66.
    const float wide = label->Measure();
    // 12 characters at half scale are wider than 40 units: drawn smaller, within the box.
    EXPECT_NEAR(label->GetFitScale(), 40.0f / (wide * 0.5f), 1e-4f);
    // GetSize includes the fit scale but not the label's own, so it is about 80 here and has to be
    // halved to compare with the box.
    EXPECT_NEAR(label->GetSize().x * 0.5f, 40.0f, 1e-3f);
    // The starting values lie far outside any corner, so the first corner replaces both.
    float left = 1e9f, right = -1e9f;
    for (size_t i = 0; i < label->GetGlyphs().Count(); ++i)
        for (const Xal::Vector& corner : label->GlyphCorners(i)) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
        }
    EXPECT_LE(right - left, 40.5f);
    // A short text keeps its size; so does any text once the box is lifted.
    label->SetText(u"A");
    // A single A is 5.5 units wide at half scale. The fit only shrinks, so a text with room to
    // spare stays at 1 and isn't enlarged.
    EXPECT_FLOAT_EQ(label->GetFitScale(), 1.0f);
    // A zero lifts that side of the box, so from here only the height of 20 limits the text.
    label->SetFitBox(0.0f, 20.0f);
    // One word of four letters measures 44, so a width of 30 forces several lines. At half scale a
    // line height of 20 comes to 10 units, so two lines already fill the box.
    label->SetMaxWidth(30);
    label->SetText(u"AAAA AAAA AAAA AAAA");
    EXPECT_GT(label->GetLineCount(), 1u);
    EXPECT_LE(label->GetSize().y * 0.5f, 20.0f + 1e-3f) << "the lines are drawn smaller to fit the height";
    // With both sides at zero the same text goes back to its full size, even though it still
    // wraps.
    label->SetFitBox(0.0f, 0.0f);
    label->SetText(u"AAAA AAAA AAAA AAAA");
    EXPECT_FLOAT_EQ(label->GetFitScale(), 1.0f);
}

TEST_F(Labels, RightHotSpotAlignsEveryLineAtTheOrigin)
{
    label->SetHotSpot(Xal::HS_MR);
    label->SetFont("test", u"AB\nA\nBBB");
    const std::map<float, float> edges = LineRightEdges();
    // The edges are keyed by line top, so any other count means that lines share a top or that one
    // is lost.
    ASSERT_EQ(edges.size(), 3u);
    for (const auto& [y, right] : edges) {
        EXPECT_FLOAT_EQ(right, edges.begin()->second) << "line at " << y;
        EXPECT_NEAR(right, 0.0f, 1.01f) << "line at " << y; // at most the last glyph's spacing short
    }
}

TEST_F(Labels, CentredTextSitsAroundTheOriginAndLabelsIgnoreTheMouse)
{
    label->SetFont("test", u"BB");
    const std::map<float, float> edges = LineRightEdges();
    // BB measures 22, so half of it, 11, lies right of the origin. The last character's spacing of
    // 1 may or may not count, and the range around 10.5 accepts both 10 and 11.
    EXPECT_NEAR(edges.begin()->second, 11.0f - 0.5f, 0.6f);
    // Made clickable first, so that the zeros below can't come from clicking being switched off.
    label->SetClickable(true);
    h.engine->input.mouse = {0, 0, 0};
    EXPECT_EQ(label->OnMouseMove(), 0);
    EXPECT_EQ(label->OnMouseMove(), 0);
}

TEST_F(Labels, ScreenAttributesLocalisedTextsAndCyrillic)
{
    pugi::xml_document doc;
    doc.load_string(R"(<object type="label" font="test" text="#no_such_key" max_width="50"/>)");
    label->LoadFromXML(doc.first_child(), nullptr);
    // A text starting with # is a key to look up, and an unknown key gives this placeholder
    // instead of showing the key.
    EXPECT_EQ(label->GetText(), u"default_text");
    EXPECT_FLOAT_EQ(label->GetMaxWidth(), 50.0f);
    doc.load_string(R"(<object type="label" font="test" text="йA"/>)");
    label->LoadFromXML(doc.first_child(), nullptr);
    // In UTF-8 й takes two bytes, so a count of two shows that the text was decoded into
    // characters and not read byte by byte. It also shows that loading again replaces the earlier
    // text.
    EXPECT_EQ(GlyphXs().size(), 2u);
}

TEST_F(Labels, AlphaOfTheLabelReachesTheCharactersOnce)
{
    label->SetFont("test", u"AB");
    // The order is alpha, red, green, blue.
    label->SetColor(Xal::Color(128, 255, 0, 0));
    const auto draws = DrawFrame();
    ASSERT_EQ(draws.size(), 1u);
    const auto& draw = draws[0];
    // Two characters with four vertices each.
    ASSERT_EQ(draw.vertices.size(), 8u);
    for (const Xal::SVertex& vertex : draw.vertices) {
        // Applying the label's alpha a second time for the characters would give about 64 instead
        // of 128.
        EXPECT_EQ(Xal::Color(vertex.color).A(), 128);
        EXPECT_EQ(Xal::Color(vertex.color).R(), 255);
        EXPECT_EQ(Xal::Color(vertex.color).G(), 0);
    }
}

TEST_F(Labels, CharactersAreDrawnTogetherWhereTheLayoutPutThemAndFollowTheLabel)
{
    label->SetFont("test", u"AB\nBA");
    const auto draws = DrawFrame();
    ASSERT_EQ(draws.size(), 1u) << "one draw for the whole text";
    const std::vector<Xal::SVertex> drawn = draws[0].vertices;
    // Four characters with four vertices each; the line break makes no quad.
    ASSERT_EQ(drawn.size(), 16u);
    for (size_t i = 0; i < 4; ++i) {
        const std::array<Xal::Vector, 4> corners = label->GlyphCorners(i);
        EXPECT_FLOAT_EQ(drawn[i * 4].x, corners[0].x) << i;
        // The corners and the vertices of a quad are numbered differently: vertex 3 is corner 2.
        EXPECT_FLOAT_EQ(drawn[i * 4 + 3].x, corners[2].x) << i;
        // The device's y runs opposite to the world's, so it is turned back before comparing.
        EXPECT_FLOAT_EQ(h.engine->render.FlipY() - drawn[i * 4 + 3].y, corners[2].y) << i;
    }
    // Moved and given the text it already shows: drawn where the label now is.
    label->SetPositionF(40, 10, 0);
    // Setting an unchanged text must not leave the characters at their old place.
    label->SetText(u"AB\nBA");
    const auto moved = DrawFrame();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_FLOAT_EQ(moved[0].vertices[0].x, drawn[0].x + 40);
    // Ten units up in the world is ten less on the device, because y is flipped.
    EXPECT_FLOAT_EQ(moved[0].vertices[0].y, drawn[0].y - 10);
    // Hidden, its text hidden, or faded out: not drawn.
    const std::function<void()> hides[] = {[&] { label->SetVisible(false); },
                                           [&] { label->GetTextContainer()->SetVisible(false); },
                                           [&] { label->SetColor(Xal::Color(0, 255, 255, 255)); }};
    for (const auto& hide : hides) {
        // Undoes the previous case, so that one way of hiding is in effect at a time.
        label->SetVisible(true);
        label->GetTextContainer()->SetVisible(true);
        label->SetColor(Xal::Color(255, 255, 255, 255));
        hide();
        EXPECT_TRUE(DrawFrame().empty());
    }
}

// Metrics at the ends of the int range are added as floats: the text is laid out, as wide as
// the numbers say, and no sum wraps around.
TEST_F(Labels, FontMetricsAtTheEndsOfTheIntRangeLayOutWithoutWrapping)
{
    const struct {
        const char* xadvance;
        const char* xoffset;
        // In the first case two advances of about 2.147e9 make 4.29e9. In the second the offsets
        // add as much again, about 8.59e9. Either sum would overflow an int. In the last case both
        // bounds are 0, so the width must be exactly 0.
        float atLeast; // width of two characters
        float atMost;
    } cases[] = {
        {"2147483647", "1", 4.0e9f, 5.0e9f},
        {"2147483647", "2147483647", 8.0e9f, 9.0e9f},
        {"-2147483648", "-1", 0.0f, 0.0f}, // going backwards: nothing is measured
    };
    for (const auto& c : cases) {
        const std::string xml = std::string(R"(<font><info size="1e10"/><common lineHeight="1e10" scaleW="64" scaleH="64"/>
            <chars><char id="65" width="8" height="8" xadvance=")") + c.xadvance + "\" xoffset=\"" + c.xoffset +
                                "\"/></chars></font>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        Xal::SFont font;
        ASSERT_TRUE(Xal::ReadBmFont(doc.document_element(), "extreme", font));
        // 1e10 is beyond the int range and is held at its upper end instead of wrapping.
        EXPECT_EQ(font.lineHeight, INT_MAX);
        // Half of 1e10 is 5e9, still too large for an int. Cutting the size to the range before
        // halving would give 1073741823 instead.
        EXPECT_EQ(font.halfSize, INT_MAX);
        font.texturePath = "fonts/test.png";
        // Each pass adds its font under the same name, so the widths below hold only if the new
        // font takes the place of the previous one.
        h.engine->fonts.Add("extreme", font);
        label->SetFont("extreme", u"AA");
        EXPECT_GE(label->Measure(), c.atLeast) << c.xadvance << " + " << c.xoffset;
        EXPECT_LE(label->Measure(), c.atMost) << c.xadvance << " + " << c.xoffset;
        pugi::xml_document element;
        element.load_string(R"(<object type="label" font="extreme" text="A A" space_size="1e10"/>)");
        label->LoadFromXML(element.first_child(), nullptr);
        // A space of 1e10 between two such characters only has to give a finite number; no width
        // is expected.
        EXPECT_TRUE(std::isfinite(label->Measure()));
    }
}

// Ten labels of a megabyte of text each once took 1.5 GB: a label shows at most 32768
// characters and says so when it cuts a text.
TEST_F(Labels, TextsLongerThanTheBudgetAreCutWithAMessage)
{
    // 1048576 characters of two bytes each, made before the measurement so that the string itself
    // isn't counted.
    const std::u16string megabyte(1 << 20, u'A');
    const long grown = testsupport::PeakGrowthKilobytes([this, &megabyte] {
        // Each label reports its cut, so the output is captured to keep ten messages out of the
        // test log.
        testing::internal::CaptureStdout();
        for (int i = 0; i < 10; ++i) {
            auto* more = new CLabelObject("more");
            // The labels stay in the tree until the end, so the peak covers all ten at once.
            h.engine->scenes.Root().AddChild(more);
            more->SetFont("test", megabyte);
        }
        testing::internal::GetCapturedStdout();
    });
    RecordProperty("ten_labels_peak_growth_kb", std::to_string(grown));
    EXPECT_GE(grown, 0);
    // 100 MB in all, about 10 MB for each label.
    EXPECT_LT(grown, 100 * 1024) << "kilobytes for ten labels";

    // The lengths 32769 and 32768 stand on either side of the limit: one character too many is cut
    // and reported, an exact fit is neither.
    const struct {
        size_t length;
        size_t shown;
        bool reported;
    } cases[] = {{1 << 20, 32768, true}, {32769, 32768, true}, {32768, 32768, false}, {211, 211, false}};
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        label->SetFont("test", std::u16string(c.length, u'B'));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(label->GetText().size(), c.shown) << c.length;
        // B has a glyph, so each character kept must give exactly one. The stored text and the
        // layout are thus cut at the same place.
        EXPECT_EQ(label->GetGlyphs().Count(), c.shown) << c.length;
        // The message gives the length before the cut, and the label by the name it was created
        // with.
        const std::string message = "Info: Label label: a text of " + std::to_string(c.length) +
                                    " characters is cut to the budget of 32768\n";
        // Texts within the budget must print nothing at all.
        EXPECT_EQ(printed, c.reported ? message : "") << c.length;
    }
}

TEST(BmFont, ReadsGlyphsKerningsAndReportsBadDescriptions)
{
    struct Case {
        const char* xml;
        int glyphs;
        bool finds66;
    };
    // In the third case the ids stay in file order: 66, 70, 65, 67. A binary search that looks at
    // 65 first goes on to the right and never sees the 66 at the front.
    const Case cases[] = {
        {R"(<font><info size="21"/><common lineHeight="24" scaleW="64" scaleH="32"/>
             <chars count="2"><char id="65" x="0" y="0" width="8" height="8" xadvance="9"/>
                              <char id="66" x="8" y="0" width="8" height="8" xadvance="9"/></chars>
             <kernings count="1"><kerning first="65" second="66" amount="-1"/></kernings></font>)",
         2, true},
        // Wrong count: the glyphs listed are used.
        {R"(<font><info size="21"/><common/><chars count="9"><char id="66"/></chars></font>)", 1, true},
        // Out of order: the binary search misses some.
        {R"(<font><info/><common/><chars count="4"><char id="66"/><char id="70"/><char id="65"/><char id="67"/></chars></font>)", 4,
         false},
        // No common element, no chars at all.
        {R"(<font><info/></font>)", 0, false},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml));
        Xal::SFont font;
        // Wrong counts, disordered ids and missing elements are all accepted; what is refused is a
        // document whose root isn't a font, as at the end of this test.
        EXPECT_TRUE(Xal::ReadBmFont(doc.document_element(), "case", font));
        EXPECT_EQ(font.glyphCount, c.glyphs) << c.xml;
        EXPECT_EQ(font.FindGlyph(66) >= 0, c.finds66) << c.xml;
    }
    pugi::xml_document doc;
    doc.load_string(R"(<font><info size="21"/><common lineHeight="24" scaleW="64" scaleH="32"/>
        <chars><char id="65" x="8" y="0" width="8" height="16"/></chars><kernings><kerning first="65" second="66" amount="-1"/></kernings></font>)");
    Xal::SFont font;
    Xal::ReadBmFont(doc.document_element(), "metrics", font);
    // Half of 21, rounded down to a whole number.
    EXPECT_EQ(font.halfSize, 10);
    EXPECT_EQ(font.lineHeight, 24);
    // Texture coordinates are fractions of the sheet, widened by half a texel on each side: 8/64 -
    // 0.5/64 = 0.1171875, and below it 16/32 + 0.5/32 = 0.515625.
    EXPECT_FLOAT_EQ(font.glyphs[0].u0, 8.0f / 64 - 0.5f / 64);
    EXPECT_FLOAT_EQ(font.glyphs[0].v1, 16.0f / 32 + 0.5f / 32);
    // The pair is kept even though this font has no glyph for 66.
    EXPECT_EQ(font.Kerning(65, 66), -1);
    EXPECT_EQ(font.spaceWidth, 8) << "without a space character the width stays as it was";
    doc.load_string(R"(<font><info size="40"/><common lineHeight="48"/><chars><char id="32" xadvance="17"/></chars></font>)");
    Xal::SFont spaced;
    Xal::ReadBmFont(doc.document_element(), "spaced", spaced);
    EXPECT_EQ(spaced.spaceWidth, 17) << "a large font's space is as wide as its own space character";
    doc.load_string("<notfont/>");
    EXPECT_FALSE(Xal::ReadBmFont(doc.document_element(), "bad", font));
}

} // namespace
