/*
 * Feeds small XML texts to the road file reader and checks both the graph it builds and the
 * diagnostics it prints. A table covers one good file and many faulty ones: a faulty pair is
 * dropped, while a faulty point stays in the list with repaired values. A separate test pins the
 * order in which points, their hooks and pairs are handled.
 */
#include "Game/level/roads/RoadFileReader.h"

#include <cmath>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

struct SReadCase {
    // Also becomes the test name through the lambda at the end of the table, so it has to be
    // unique and made of letters, digits or underscores.
    const char* name;
    const char* xml;
    // Has to match from right after the file path, so a case cannot pass on text from the middle
    // of a message. An empty string demands that nothing at all is printed.
    const char* message; // expected part of the diagnostics ("" for none)
    size_t points;
    // Just the pairs that survive, in file order and with their ends as written.
    std::vector<std::pair<int, int>> pairs;
};

class RoadFileCases : public testing::TestWithParam<SReadCase> {};

TEST_P(RoadFileCases, LoadsWhatMakesSenseAndNamesTheFileAndElement)
{
    const SReadCase& c = GetParam();
    pugi::xml_document document;
    document.load_string(c.xml);
    velkar::CRoadGraph graph;
    testing::internal::CaptureStdout();
    // The texts have several top-level elements side by side, which pugixml accepts, so the whole
    // document is passed and not its first element. The last argument is an empty hook, which the
    // reader has to cope with.
    velkar::ReadRoadGraph(document, "xml/levels/9/path.xml", graph, {});
    const std::string out = testing::internal::GetCapturedStdout();
    if (*c.message)
        EXPECT_NE(out.find(std::string("Info: xml/levels/9/path.xml: ") + c.message), std::string::npos) << out;
    else
        EXPECT_EQ(out, "");
    // Stops the test on a wrong count, before the points are looked at one by one.
    ASSERT_EQ(graph.PointCount(), c.points);
    std::vector<std::pair<int, int>> pairs;
    for (const auto& pair : graph.Pairs()) pairs.emplace_back(pair.p1, pair.p2);
    EXPECT_EQ(pairs, c.pairs);
    for (size_t i = 0; i < graph.PointCount(); ++i) {
        // The id follows the place in the list, whatever the file says. Pairs name points by that
        // number, so dropping a faulty point would shift the ends of pairs that name later ones.
        EXPECT_EQ(graph.Point(int(i)).id, int(i));
        EXPECT_TRUE(std::isfinite(graph.Point(int(i)).position.x) && std::isfinite(graph.Point(int(i)).position.y));
        // The reader accepts coordinates from -100000 to 100000 and puts 0 in place of others, so
        // even the 1e30 case has to end up inside this range.
        EXPECT_LE(std::fabs(graph.Point(int(i)).position.x), 100000.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoadFileCases,
    testing::Values(
        SReadCase{"Good",
                  "<config startup=''/><points><point id='0' x='1' y='2'/><point id='1' x='3' y='4'/></points>"
                  "<pairs><pair id='0' p1='0' p2='1' type='0'/></pairs><objects/>",
                  "", 2, {{0, 1}}},
        SReadCase{"PairPointOutOfRange", "<points><point id='0'/><point id='1'/></points><pairs><pair p1='0' p2='5'/></pairs>",
                  "pair 0 joins points 0 and 5, but there are 2 points; pair skipped", 2, {}},
        SReadCase{"NegativePairPoint", "<points><point id='0'/><point id='1'/></points><pairs><pair p1='-1' p2='1'/><pair p1='0' p2='1'/></pairs>",
                  "pair 0 joins points -1 and 1", 2, {{0, 1}}},
        SReadCase{"PairToItself", "<points><point id='0'/><point id='1'/></points><pairs><pair p1='1' p2='1'/></pairs>",
                  "pair 0 joins point 1 to itself; pair skipped", 2, {}},
        SReadCase{"IdDisagreesWithPosition", "<points><point id='0'/><point id='7'/></points>",
                  "point 1: id 7 does not match its place in the list; it is read as point 1", 2, {}},
        SReadCase{"DuplicatePoint", "<points><point id='0'/><point id='0'/></points>",
                  "point 1: id 0 appears twice; it is read as point 1", 2, {}},
        SReadCase{"IdNotANumber", "<points><point id='first'/></points>",
                  "point 0: id \"first\" is not a number; it is read as point 0", 1, {}},
        SReadCase{"CoordinateNotANumber", "<points><point id='0' x='left' y='3'/></points>",
                  "point 0: x=\"left\" is not a number; 0 is used", 1, {}},
        SReadCase{"CoordinateNaN", "<points><point id='0' x='nan' y='3'/></points>",
                  "point 0: x=\"nan\" is not a coordinate between -100000 and 100000; 0 is used", 1, {}},
        SReadCase{"CoordinateInfinite", "<points><point id='0' x='1' y='-inf'/></points>",
                  "point 0: y=\"-inf\" is not a coordinate between", 1, {}},
        SReadCase{"CoordinateFarAway", "<points><point id='0' x='1e30' y='3'/></points>",
                  "point 0: x=\"1e30\" is not a coordinate between", 1, {}},
        SReadCase{"PairEndNotANumber", "<points><point id='0'/><point id='1'/></points><pairs><pair p1='abc' p2='1'/></pairs>",
                  "pair 0: p1=\"abc\" p2=\"1\" do not both name a point by number; pair skipped", 2, {}},
        SReadCase{"NoPointsAtAll", "<config/>", "", 0, {}}),
    [](const testing::TestParamInfo<SReadCase>& info) { return std::string(info.param.name); });

// Pair numbers come from the file order: 1-2 is pair 0, 0-1 is pair 1 and 2-0 is pair 2. Point 0
// therefore lists pairs 1 and 2, and point 2 lists 0 and 2, although it is the second end of one
// and the first end of the other.
TEST(RoadFileReader, ListsEachPairAtBothEndsInFileOrderAndRunsPointHooksInOrder)
{
    pugi::xml_document document;
    document.load_string("<points><point id='0' x='-5.5' y='2' script_init='a'/><point id='1' script_step='s'/>"
                         "<point id='2' script_init='c'/></points>"
                         "<pairs><pair p1='1' p2='2'/><pair p1='0' p2='1'/><pair p1='2' p2='0'/></pairs>");
    velkar::CRoadGraph graph;
    std::vector<std::string> inits;
    velkar::ReadRoadGraph(document, "path.xml", graph, [&](velkar::GamePoint& p) {
        inits.push_back(p.initScript);
        EXPECT_TRUE(graph.Pairs().empty()); // pairs come after every point
    });
    // The hook runs for point 1 too, which has no init script, and by then the script text of the
    // point is already filled in.
    EXPECT_EQ(inits, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(graph.Point(0).position, Xal::Vector(-5.5f, 2.0f));
    EXPECT_EQ(graph.Point(1).stepScript, "s");
    EXPECT_EQ(graph.Point(0).pairs, (std::vector<int>{1, 2}));
    EXPECT_EQ(graph.Point(1).pairs, (std::vector<int>{0, 1}));
    EXPECT_EQ(graph.Point(2).pairs, (std::vector<int>{0, 2}));
}

} // namespace
