// Small data files that once cost gigabytes or minutes: each stops at its budget with a
// message, in little time and memory, and the program carries on.
#include "Engine/scene/AssembledObject.h"
#include "Engine/scene/Emmiter.h"
#include "Engine/scene/ListObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Engine/text/LabelObject.h"
#include "tests/support/PeakMemory.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Xal::CBaseObject;

// Counts the object itself and everything below it, so limits compared with this number also
// include the screen node.
size_t CountObjects(const CBaseObject& object)
{
    size_t count = 1;
    for (size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(*object.ChildAt(i));
    return count;
}

// Lets a test require an exact number of messages, where a plain search would accept one that is
// repeated for every object.
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A list whose every row holds the list of the next level, levels deep, with items rows each;
// the rows of the last level hold leaf.
std::string NestedLists(int levels, int items, const std::string& leaf = R"(<object type="base" id="leaf"/>)")
{
    // Works from the inside out: the leaf is wrapped by the deepest list first, and level 1 ends
    // up outermost. The text grows by the same amount a level, but the objects multiply: 6 levels
    // of 10 rows ask for a million leaves from a small file.
    std::string text = leaf;
    for (int level = levels; level >= 1; --level) {
        std::string list = "<object type=\"list\" id=\"l" + std::to_string(level) +
                           R"("><template elementHeight="10" width="100" height="100">)" + text + "</template>";
        for (int i = 0; i < items; ++i) list += R"(<item v="x"/>)";
        text = list + "</object>";
    }
    return "<screen>" + text + "</screen>";
}

class DataBudgets : public testing::Test, public testsupport::SceneFixture {
public: // the cases below are lambdas that take the fixture
    DataBudgets()
    {
        // Each of the nine pieces of a panel is 2 by 2, so the number of tiles is half the length
        // to be filled, rounded up.
        for (const char* piece : {"ul", "ur", "dl", "dr", "mu", "md", "ml", "mr", "mid"})
            WriteImage(std::string("images/panel/") + piece + ".png", 2, 2);
        WriteImage("images/dot.png", 2, 2);
        WriteImage("fonts/budget.png", 8, 8);
        // The font has a single glyph, x, which is the only character the long label texts are
        // made of.
        Xal::SFont font;
        Xal::SGlyph glyph;
        glyph.id = u'x';
        glyph.width = glyph.height = 4.0f;
        glyph.xadvance = 4;
        font.glyphs.push_back(glyph);
        font.texturePath = "fonts/budget.png";
        engine->fonts.Add("budget", font);
    }
    // Loads a screen file into a fresh object, keeping what was printed.
    std::unique_ptr<CBaseObject> Load(const std::string& path, const std::string& text)
    {
        WriteText(path, text);
        auto screen = std::make_unique<CBaseObject>("screen");
        // Only the load is captured, and each call replaces what the last one printed, so a case
        // must check its messages before it loads again. The caller owns the screen and decides
        // when it is freed.
        testing::internal::CaptureStdout();
        screen->LoadFromFile(path);
        printed = testing::internal::GetCapturedStdout();
        return screen;
    }
    std::string printed;
};

TEST_F(DataBudgets, EachSmallFileStopsAtItsBudgetWithAMessage)
{
    // The lambdas capture nothing and take the fixture as an argument. A failed ASSERT leaves only
    // its own lambda, so the remaining cases still run.
    struct SCase {
        const char* name;
        std::function<void(DataBudgets&)> run;
    };
    const SCase cases[] = {
        {"a panel 1e7 wide without stretching tiles at most 4096 pieces and stretches the rest",
         [](DataBudgets& t) {
             // At 2 a piece, a width of 1e7 would need five million tiles for one edge. A height
             // of 1e30 is beyond the range of a 64-bit integer, so the number of tiles has to be
             // limited before it is turned into one.
             auto screen = t.Load("xml/screens/panel.xml", R"(<screen>
               <object type="assembled" id="wide" texture="images/panel" width="1e7" height="40"/>
               <object type="assembled" id="tall" texture="images/panel" width="20" height="1e30"/>
             </screen>)");
             for (const char* id : {"wide", "tall"}) {
                 const CBaseObject* panel = screen->GetChild(id, false);
                 ASSERT_NE(panel, nullptr);
                 // The 4096 tiles are the budget; the extra 9 leave room for one stretched piece
                 // in each of the nine parts of a panel.
                 EXPECT_LE(panel->ChildCount(), 4096u + 9u) << id;
             }
             // One message for each of the two panels, not one for each piece that was stretched.
             EXPECT_EQ(Occurrences(t.printed, "pieces, more than the budget of 4096 a panel; the rest are stretched"), 2u)
                 << t.printed;
         }},
        {"a small panel tiles as before and says nothing",
         [](DataBudgets& t) {
             // Inside the corners 9 - 4 = 5 by 7 - 4 = 3 is left, which takes 3 pieces across and
             // 2 down. With the corners that makes 20 pieces in all.
             auto screen = t.Load("xml/screens/small_panel.xml", R"(<screen>
               <object type="assembled" id="p" texture="images/panel" width="9" height="7"/></screen>)");
             // Corners 2 x 2; the edges tile 3 (top, bottom) and 2 (sides) pieces, the centre 3 x 2.
             EXPECT_EQ(screen->GetChild("p", false)->ChildCount(), 4u + 3u + 3u + 2u + 2u + 6u);
             EXPECT_EQ(t.printed, "");
         }},
        {"list items whose keys refer to each other stop growing at the row budget",
         [](DataBudgets& t) {
             // Each key from a to y names the next one three times, so a stands for 3 to the 25th
             // copies of "zz", about 1.7 million million characters. The row must be given up
             // while it grows, not measured once it is complete.
             std::string item = "<item";
             for (char key = 'a'; key < 'z'; ++key)
                 item += std::string(" ") + key + "=\"$" + char(key + 1) + "$" + char(key + 1) + "$" + char(key + 1) + "\"";
             item += " z=\"zz\"/>";
             // The plain row comes after the one that is left out, so finding it shows that the
             // list goes on loading past a row it refuses.
             auto screen = t.Load("xml/screens/chain.xml", R"(<screen><object type="list" id="chain">
               <template elementHeight="10" width="100" height="100"><object type="base" id="$a"/></template>)" +
                                                             item + R"(<item a="plain"/></object></screen>)");
             auto* list = dynamic_cast<Xal::CListObject*>(screen->GetChild("chain", false));
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->ItemCount(), 1u) << "the plain row is kept";
             EXPECT_NE(t.printed.find("Info: List chain: a row grows past 262144 bytes as its keys are replaced; "
                                      "the row is left out\n"),
                       std::string::npos)
                 << t.printed;
         }},
        {"lists nested 6 levels deep with 10 items each build at most 20000 objects",
         [](DataBudgets& t) {
             auto screen = t.Load("xml/screens/nested.xml", NestedLists(6, 10));
             // The million leaves asked for are cut off at the budget of the whole load, which all
             // the nested lists share; a limit for each list would still let the levels multiply.
             // The 64 is slack in the check.
             EXPECT_LE(CountObjects(*screen), 20000u + 64u);
             EXPECT_GE(CountObjects(*screen), 1000u) << "what fits in the budget is built";
             // Many lists are cut short at once, yet the load reports it a single time.
             EXPECT_EQ(Occurrences(t.printed, "objects at most; the rest is not loaded"), 1u) << t.printed;
             // The next load has a budget of its own.
             auto again = t.Load("xml/screens/small_again.xml", R"(<screen><object type="base" id="one"/></screen>)");
             EXPECT_NE(again->GetChild("one", false), nullptr);
             EXPECT_EQ(t.printed, "");
         }},
        {"rows that each hold a panel of 3849 pieces share the budget of the load",
         [](DataBudgets& t) {
             // Each panel stays under the 4096 pieces a panel may have, so only the budget of the
             // load can stop this file. A panel that has been started is completed, which is why
             // the bound allows 4096 more.
             auto screen = t.Load("xml/screens/nested_panels.xml",
                                  NestedLists(6, 10, R"(<object type="assembled" texture="images/panel" width="124" height="124"/>)"));
             // The load stops once it has built its budget; the panel under way finishes first.
             EXPECT_LE(CountObjects(*screen), 20000u + 4096u + 64u);
             EXPECT_EQ(Occurrences(t.printed, "objects at most; the rest is not loaded"), 1u) << t.printed;
         }},
        {"labels of 125 rows share one budget of characters",
         [](DataBudgets& t) {
             // Fifteen keys, each doubling the next, turn one x into 2 to the 15th = 32768. That
             // is well below the row budget of 262144, so no row is refused and only the budget
             // for label texts applies.
             std::string item = "<item";
             for (char key = 'a'; key < 'p'; ++key) item += std::string(" ") + key + "=\"$" + char(key + 1) + "$" + char(key + 1) + "\"";
             item += " p=\"x\"/>"; // 32768 characters once replaced
             std::string items;
             for (int i = 0; i < 5; ++i) items += item;
             const std::string inner = R"(<object type="list" id="texts"><template elementHeight="10" width="100" height="100">)"
                                       R"(<object type="label" font="budget" text="$a"/></template>)" +
                                       items + "</object>";
             // Two levels of 5 rows hold 25 lists of 5 labels, so 125 labels ask for about 4.1
             // million characters.
             auto screen = t.Load("xml/screens/texts.xml", NestedLists(2, 5, inner));
             size_t labels = 0, characters = 0;
             // A std::function is used so that the lambda can call itself by name while it goes
             // down the tree.
             const std::function<void(const CBaseObject&)> walk = [&](const CBaseObject& object) {
                 if (const auto* label = dynamic_cast<const Xal::CLabelObject*>(&object)) {
                     ++labels;
                     characters += label->GetText().size();
                 }
                 for (size_t i = 0; i < object.ChildCount(); ++i) walk(*object.ChildAt(i));
             };
             walk(*screen);
             // All labels exist even when their text no longer fits. Thirty whole texts make
             // 983040 characters and one more would pass the million, so the total must end less
             // than one text below the budget.
             EXPECT_EQ(labels, 125u);
             EXPECT_LE(characters, 1000000u);
             EXPECT_GE(characters, 1000000u - 32768u);
             EXPECT_NE(t.printed.find("the texts of all labels pass the budget of 1000000 characters"), std::string::npos);
         }},
        {"100 particle objects of 100000 particles pool at most 250000 particles together",
         [](DataBudgets& t) {
             // A count of 100000 is the most one emitter may have, so only the budget shared by
             // all emitters can refuse these pools.
             t.WriteText("xml/effects/huge.xml", R"(<emitter texture="images/dot.png" count="100000" id="huge"/>)");
             std::string screen = "<screen>";
             for (int i = 0; i < 100; ++i) screen += R"(<object type="particle" path="xml/effects/huge.xml"/>)";
             auto loaded = t.Load("xml/screens/particles.xml", screen + "</screen>");
             size_t pooled = 0, empty = 0;
             for (size_t i = 0; i < loaded->ChildCount(); ++i) {
                 const auto* effect = dynamic_cast<const Xal::CParticleObject*>(loaded->ChildAt(i));
                 ASSERT_NE(effect, nullptr);
                 ASSERT_NE(effect->GetEmitter(), nullptr);
                 pooled += effect->GetEmitter()->particles.size();
                 empty += effect->GetEmitter()->particles.empty() ? 1 : 0;
             }
             // Two pools fit; a third would make 300000, above 250000. A pool is refused whole,
             // not cut to the 50000 left, so the other 98 stay empty and each is reported once.
             EXPECT_EQ(pooled, 200000u);
             EXPECT_EQ(Xal::CEmmiter::PooledParticles(), 200000);
             EXPECT_EQ(Occurrences(t.printed, "would pass the budget of 250000 particles of all emitters"), empty)
                 << t.printed;
             // Freeing the screen has to return its particles to the shared count. If it did not,
             // later screens would find the budget used up, and the cases after this one run in
             // the same process.
             loaded.reset();
             EXPECT_EQ(Xal::CEmmiter::PooledParticles(), 0) << "pools give their particles back";
         }},
        {"a pool above the cap of one emitter is reported, not left empty silently",
         [](DataBudgets& t) {
             // One particle above the limit of a single emitter. The shared budget has plenty of
             // room here, so the message must come from the emitter's own limit.
             t.WriteText("xml/effects/over.xml", R"(<emitter texture="images/dot.png" count="100001" id="over"/>)");
             auto loaded = t.Load("xml/screens/over.xml", R"(<screen><object type="particle" path="xml/effects/over.xml"/></screen>)");
             EXPECT_NE(t.printed.find("Info: Particles over: a pool of 100001 is more than 100000 an emitter; it is left empty\n"),
                       std::string::npos)
                 << t.printed;
         }},
    };
    for (const SCase& test : cases) {
        // Adds the name of the case to each failure, since all the cases run inside one test.
        SCOPED_TRACE(test.name);
        test.run(*this);
    }
}

// The same files, measured: what they cost now is a small part of what they once did.
TEST_F(DataBudgets, TheFilesStayWithinAFewHundredMegabytes)
{
    WriteText("xml/effects/huge.xml", R"(<emitter texture="images/dot.png" count="100000" id="huge"/>)");
    std::string particles = "<screen>";
    for (int i = 0; i < 100; ++i) particles += R"(<object type="particle" path="xml/effects/huge.xml"/>)";
    // One file for each way of growing: tiles of a single panel, nested rows and particle pools.
    const struct {
        const char* path;
        std::string text;
    } files[] = {
        {"xml/screens/m_panel.xml", R"(<screen><object type="assembled" texture="images/panel" width="1e7" height="40"/></screen>)"},
        {"xml/screens/m_nested.xml", NestedLists(6, 10)},
        {"xml/screens/m_particles.xml", particles + "</screen>"},
    };
    for (const auto& file : files) {
        WriteText(file.path, file.text);
        // The screen is built and destroyed inside the measured call, so what counts is the
        // highest use of memory during the load, not what remains afterwards.
        const long grown = testsupport::PeakGrowthKilobytes([this, &file] {
            CBaseObject screen("screen");
            testing::internal::CaptureStdout();
            screen.LoadFromFile(file.path);
            // The text is dropped, but the capture has to be ended: only one can be open at a
            // time, and the next file starts another.
            testing::internal::GetCapturedStdout();
        });
        // Puts the measured growth in the test report, so a slow rise can be seen there before it
        // reaches the limit.
        RecordProperty(std::string(file.path) + "_peak_growth_kb", std::to_string(grown));
        EXPECT_GE(grown, 0) << file.path;
        // The growth is in kilobytes, so 200 * 1024 stands for 200 megabytes for each file.
        EXPECT_LT(grown, 200 * 1024) << file.path;
    }
}

} // namespace
