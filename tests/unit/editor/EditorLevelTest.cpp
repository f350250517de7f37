#include "Game/editor/EditorLevel.h"

#include <gtest/gtest.h>

namespace {

using velkar::CEditorLevel;

// A line of points 0 (0,0) - 1 (100,0) - 2 (200,0) - 3 (300,0).
CEditorLevel Line()
{
    CEditorLevel level;
    for (int i = 0; i < 4; ++i) level.AddPoint({100.0f * float(i), 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) level.AddPair(i, i + 1);
    return level;
}

CEditorLevel::SObject On(int point, int pair, const char* id)
{
    CEditorLevel::SObject object;
    object.point = point;
    object.pair = pair;
    object.SetAttribute("id", id);
    return object;
}

struct SAttachCase {
    float f;
    int point;       // where the object stands
    size_t points;   // points afterwards
    float newX;      // the x of the point it stands on
    std::vector<std::pair<int, int>> pairs;
};

class AttachAlongPair : public testing::TestWithParam<SAttachCase> {};

// Inside a pair the object splits it with a new point; at the ends it stands on the end.
TEST_P(AttachAlongPair, SplitsInsideAndStandsOnEnds)
{
    const SAttachCase& c = GetParam();
    CEditorLevel level = Line();
    int standing = -2;
    EXPECT_EQ(level.AttachAt(1, c.f, standing), c.point);
    EXPECT_EQ(level.Points().size(), c.points);
    EXPECT_FLOAT_EQ(level.Points()[size_t(c.point)].position.x, c.newX);
    EXPECT_TRUE(level.Pairs()[size_t(standing)].Touches(c.point));
    std::vector<std::pair<int, int>> pairs;
    for (const CEditorLevel::SPair& pair : level.Pairs()) pairs.emplace_back(pair.p1, pair.p2);
    EXPECT_EQ(pairs, c.pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttachAlongPair,
    testing::Values(SAttachCase{0.0f, 1, 4, 100.0f, {{0, 1}, {1, 2}, {2, 3}}},
                    SAttachCase{1.0f, 2, 4, 200.0f, {{0, 1}, {1, 2}, {2, 3}}},
                    SAttachCase{0.5f, 4, 5, 150.0f, {{0, 1}, {1, 4}, {2, 3}, {4, 2}}},
                    SAttachCase{0.001f, 4, 5, 100.1f, {{0, 1}, {1, 4}, {2, 3}, {4, 2}}},
                    SAttachCase{0.999f, 4, 5, 199.9f, {{0, 1}, {1, 4}, {2, 3}, {4, 2}}}));

TEST(EditorLevel, AttachOnNoPairStandsNowhere)
{
    CEditorLevel level = Line();
    int standing = 0;
    EXPECT_EQ(level.AttachAt(3, 0.5f, standing), -1);
    EXPECT_EQ(level.AttachAt(-1, 0.5f, standing), -1);
    EXPECT_EQ(level.Points().size(), 4u);
}

// The nearest pair and the fraction along it, held within the pair's ends.
TEST(EditorLevel, NearestPairProjectsAndClamps)
{
    CEditorLevel level = Line();
    const struct {
        Xal::Vector at;
        int pair;
        float f;
    } cases[] = {{{150, 20, 0}, 1, 0.5f}, {{-50, 5, 0}, 0, 0.0f}, {{400, -5, 0}, 2, 1.0f}, {{225, 0, 0}, 2, 0.25f}};
    for (const auto& c : cases) {
        const CEditorLevel::SOnPair on = level.NearestPair(c.at);
        EXPECT_EQ(on.pair, c.pair) << c.at.x;
        EXPECT_FLOAT_EQ(on.f, c.f) << c.at.x;
    }
    EXPECT_EQ(CEditorLevel().NearestPair({0, 0, 0}).pair, -1);
}

TEST(EditorLevel, PairsAreUniqueAndJoinTwoPoints)
{
    CEditorLevel level = Line();
    EXPECT_FALSE(level.AddPair(1, 0)); // exists the other way round
    EXPECT_FALSE(level.AddPair(2, 2));
    EXPECT_FALSE(level.AddPair(0, 9));
    EXPECT_TRUE(level.AddPair(0, 3));
    EXPECT_EQ(level.Pairs().size(), 4u);
}

struct SDeleteCase {
    int removed;
    std::vector<std::pair<int, int>> pairs;
    std::vector<std::string> objectsLeft; // ids, with their points after the shift
    std::vector<int> pointsOfLeft;
};

class DeletePoint : public testing::TestWithParam<SDeleteCase> {};

// Deleting a point takes its pairs and every object on it or placed on one of those pairs;
// what stays is renumbered.
TEST_P(DeletePoint, CascadesToPairsAndObjects)
{
    const SDeleteCase& c = GetParam();
    CEditorLevel level = Line();
    level.AddObject(On(0, 0, "on0"));      // placed on pair 0 at its first end
    level.AddObject(On(1, -1, "on1"));     // from a file: no pair
    level.AddObject(On(2, 1, "on2pair1")); // placed on pair 1 (1-2) at its second end
    level.AddObject(On(3, 2, "on3"));
    const size_t removed = level.RemovePoint(c.removed).size();
    std::vector<std::pair<int, int>> pairs;
    for (const CEditorLevel::SPair& pair : level.Pairs()) pairs.emplace_back(pair.p1, pair.p2);
    EXPECT_EQ(pairs, c.pairs);
    std::vector<std::string> ids;
    std::vector<int> points;
    for (const CEditorLevel::SObject& object : level.Objects()) {
        ids.push_back(object.Attribute("id"));
        points.push_back(object.point);
        if (object.pair >= 0) {
            EXPECT_TRUE(level.Pairs()[size_t(object.pair)].Touches(object.point)) << object.Attribute("id");
        }
    }
    EXPECT_EQ(ids, c.objectsLeft);
    EXPECT_EQ(points, c.pointsOfLeft);
    EXPECT_EQ(removed, 4 - ids.size());
    EXPECT_EQ(level.Points().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeletePoint,
                         testing::Values(SDeleteCase{0, {{0, 1}, {1, 2}}, {"on1", "on2pair1", "on3"}, {0, 1, 2}},
                                         SDeleteCase{1, {{1, 2}}, {"on3"}, {2}},
                                         SDeleteCase{2, {{0, 1}}, {"on0", "on1"}, {0, 1}},
                                         SDeleteCase{3, {{0, 1}, {1, 2}}, {"on0", "on1", "on2pair1"}, {0, 1, 2}}));

TEST(EditorLevel, PointAtFindsTheNearestWithinTheRadius)
{
    CEditorLevel level = Line();
    EXPECT_EQ(level.PointAt({104, 3, 0}, 12.0f), 1);
    EXPECT_EQ(level.PointAt({150, 0, 0}, 12.0f), -1);
    level.AddPoint({108, 0, 0});
    EXPECT_EQ(level.PointAt({106, 0, 0}, 12.0f), 4);
}

} // namespace
