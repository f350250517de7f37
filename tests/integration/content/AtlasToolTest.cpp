#include "tests/integration/content/ContentTools.h"

#include <gtest/gtest.h>
#include <map>
#include <png.h>
#include <pugixml.hpp>

using namespace content_test;

namespace {

// A solid picture whose colour encodes its index, with a different left column, so the
// test can find each one in the page.
std::vector<uint8_t> Picture(int w, int h, uint8_t index)
{
    std::vector<uint8_t> p(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p[(size_t(y) * size_t(w) + size_t(x)) * 4];
            q[0] = index;
            q[1] = uint8_t(x == 0 ? 255 : 10);
            q[2] = uint8_t(y);
            q[3] = uint8_t(x == w - 1 ? 128 : 255);
        }
    return p;
}

struct SCase {
    std::string file;
    std::string id;
    int w, h;
};

const std::vector<SCase> kCases = {
    {"images/ui/panel.png", "images/ui/panel.png", 40, 30},
    {"images/map/star.png", "images/map/star.png", 16, 16},
    {"button_play_normal.png", "button_play_normal", 50, 20},
    {"button_play_over.png", "button_play_over", 50, 20},
    {"button_play_clicked.png", "button_play_clicked", 50, 20},
    {"button_play_disabled.png", "button_play_disabled", 50, 20},
    {"box_clicked_over.png", "box_clicked_over", 12, 12},
    {"thin.png", "thin.png", 1, 9},
};

void MakeFolder(const CScratch& s)
{
    for (size_t i = 0; i < kCases.size(); ++i) {
        const auto& c = kCases[i];
        s.Write("in/" + c.file, "");
        WritePng(s.Path("in/" + c.file), c.w, c.h, Picture(c.w, c.h, uint8_t(i + 1)));
    }
    s.Write("in/notes.txt", "not a picture");
}

TEST(AtlasTool, DescriptionMatchesThePageAndEveryPicture)
{
    CScratch s;
    MakeFolder(s);
    const SRun run = RunTool("xal-atlas", {s.Path("in"), s.Path("out/ui_0")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const SPng page = ReadPng(s.Path("out/ui_0.png"));
    ASSERT_TRUE(page.ok);
    ASSERT_EQ(page.colorType, PNG_COLOR_TYPE_RGBA);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(s.Path("out/ui_0.xml").c_str()));
    const pugi::xml_node root = doc.document_element();
    ASSERT_EQ(root.attribute("width").as_int(), page.width);
    ASSERT_EQ(root.attribute("height").as_int(), page.height);

    std::map<std::string, pugi::xml_node> byId;
    for (pugi::xml_node image : root.children("image")) byId[image.attribute("id").value()] = image;
    ASSERT_EQ(byId.size(), kCases.size());

    for (size_t i = 0; i < kCases.size(); ++i) {
        const auto& c = kCases[i];
        ASSERT_TRUE(byId.count(c.id)) << c.id;
        const pugi::xml_node n = byId[c.id];
        EXPECT_STREQ(n.attribute("atlas").value(), "ui_0.png");
        EXPECT_EQ(n.attribute("width").as_int(), c.w);
        EXPECT_EQ(n.attribute("height").as_int(), c.h);
        EXPECT_EQ(n.attribute("ox").as_float(-1), 0.0f);
        EXPECT_EQ(n.attribute("oy").as_float(-1), 0.0f);
        const int x = n.attribute("x").as_int(), y = n.attribute("y").as_int();
        const double u1 = n.attribute("u1").as_double(), v1 = n.attribute("v1").as_double();
        const double u2 = n.attribute("u2").as_double(), v2 = n.attribute("v2").as_double();
        for (double t : {u1, v1, u2, v2}) {
            EXPECT_GE(t, 0.0);
            EXPECT_LE(t, 1.0);
        }
        // u/v are the pixel rectangle itself, exactly.
        EXPECT_EQ(u1 * page.width, x) << c.id;
        EXPECT_EQ(v1 * page.height, y) << c.id;
        EXPECT_EQ(u2 * page.width, x + c.w) << c.id;
        EXPECT_EQ(v2 * page.height, y + c.h) << c.id;
        // The rectangle holds the picture, and the border around it repeats the edges.
        const auto source = Picture(c.w, c.h, uint8_t(i + 1));
        for (int py = -1; py <= c.h; ++py)
            for (int px = -1; px <= c.w; ++px) {
                const int sx = std::clamp(px, 0, c.w - 1), sy = std::clamp(py, 0, c.h - 1);
                const uint8_t* want = &source[(size_t(sy) * size_t(c.w) + size_t(sx)) * 4];
                const uint8_t* got = page.At(x + px, y + py);
                ASSERT_TRUE(std::equal(want, want + 4, got)) << c.id << " at " << px << "," << py;
            }
    }
}

TEST(AtlasTool, BackslashIdsListPathsAgainForClipParts)
{
    CScratch s;
    MakeFolder(s);
    ASSERT_EQ(RunTool("xal-atlas", {s.Path("in"), s.Path("a"), "--backslash-ids"}).exitCode, 0);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(s.Path("a.xml").c_str()));
    std::map<std::string, pugi::xml_node> byId;
    for (pugi::xml_node image : doc.document_element().children("image")) byId[image.attribute("id").value()] = image;
    EXPECT_EQ(byId.size(), kCases.size() + 2); // the two pictures inside folders
    ASSERT_TRUE(byId.count("images\\ui\\panel.png"));
    for (const char* attribute : {"x", "y", "width", "height", "u1", "v2"})
        EXPECT_STREQ(byId["images\\ui\\panel.png"].attribute(attribute).value(),
                     byId["images/ui/panel.png"].attribute(attribute).value());
    EXPECT_TRUE(byId.count("button_play_normal"));
}

TEST(AtlasTool, SameFolderGivesSameBytes)
{
    CScratch s;
    MakeFolder(s);
    ASSERT_EQ(RunTool("xal-atlas", {s.Path("in"), s.Path("a")}).exitCode, 0);
    ASSERT_EQ(RunTool("xal-atlas", {s.Path("in"), s.Path("b")}).exitCode, 0);
    EXPECT_EQ(ReadFile(s.Path("a.png")), ReadFile(s.Path("b.png")));
    std::string a = ReadFile(s.Path("a.xml")), b = ReadFile(s.Path("b.xml"));
    // Only the page file name differs.
    for (auto* text : {&a, &b})
        for (size_t at; (at = text->find("atlas=\"")) != std::string::npos;) text->erase(at, text->find('"', at + 7) - at + 1);
    EXPECT_EQ(a, b);
}

TEST(AtlasTool, BadFoldersFailWithAMessage)
{
    CScratch s;
    s.Write("empty/readme.txt", "nothing");
    s.Write("toobig/button_normal.png", "");
    WritePng(s.Path("toobig/button_normal.png"), 2, 2, Picture(2, 2, 1));
    s.Write("toobig/huge.png", "");
    WritePng(s.Path("toobig/huge.png"), 100, 100, Picture(100, 100, 2));
    s.Write("broken/a.png", "garbage");
    const std::vector<std::vector<std::string>> cases = {
        {s.Path("missing"), s.Path("o")},
        {s.Path("empty"), s.Path("o")},
        {s.Path("broken"), s.Path("o")},
        {s.Path("toobig"), s.Path("o"), "--max-size", "64"},
    };
    for (const auto& args : cases) {
        const SRun run = RunTool("xal-atlas", args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_NE(run.output.find("xal-atlas:"), std::string::npos) << run.output;
    }
}

} // namespace
