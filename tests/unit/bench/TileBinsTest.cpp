#include "bench/glpaths/TileBins.h"

#include <gtest/gtest.h>

using namespace glpaths;

namespace {

// The sprite indices listed for tile (tx, ty), in the order the bins hold them.
std::vector<uint32_t> List(const CTileBins& bins, int tx, int ty)
{
    const std::vector<uint32_t>& data = bins.Data();
    const int tile = ty * bins.TilesAcross() + tx;
    return std::vector<uint32_t>(data.begin() + data[size_t(tile)], data.begin() + data[size_t(tile) + 1]);
}

} // namespace

TEST(TileBinsTest, ASpriteOverTwoTileEdgesIsInAllFourTiles)
{
    CTileBins bins(32, 32, 8);
    bins.Add(0, 7.0f, 7.0f, 2.0f);
    bins.Add(1, 2.0f, 2.0f, 2.0f);
    bins.Sort();
    EXPECT_EQ(List(bins, 0, 0), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(List(bins, 1, 0), (std::vector<uint32_t>{0}));
    EXPECT_EQ(List(bins, 0, 1), (std::vector<uint32_t>{0}));
    EXPECT_EQ(List(bins, 1, 1), (std::vector<uint32_t>{0}));
    EXPECT_TRUE(List(bins, 2, 0).empty());
    EXPECT_EQ(bins.Used(), size_t(bins.Tiles()) + 1 + 5);
    EXPECT_EQ(bins.Data()[size_t(bins.Tiles())], bins.Used());
}

TEST(TileBinsTest, ACentreOnAnEdgeFollowsTheRasterisersRule)
{
    // The left edge takes a pixel centre on it, the right does not: from x = 6.5 the
    // centres 6.5 and 7.5 are in (tile 0 only); from 7.5, 7.5 and 8.5 (tiles 0 and 1).
    // Rows (y down) the other way round: from y = 6.5 the centres 7.5 and 8.5 are in.
    CTileBins bins(32, 32, 8);
    bins.Add(0, 6.5f, 0.0f, 2.0f);
    bins.Add(1, 7.5f, 0.0f, 2.0f);
    bins.Add(2, 20.0f, 5.5f, 2.0f);
    bins.Add(3, 20.0f, 6.5f, 2.0f);
    bins.Sort();
    EXPECT_EQ(List(bins, 0, 0), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(List(bins, 1, 0), (std::vector<uint32_t>{1}));
    EXPECT_EQ(List(bins, 2, 0), (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(List(bins, 2, 1), (std::vector<uint32_t>{3}));
}

TEST(TileBinsTest, ListsKeepTheDrawingOrderAcrossFrames)
{
    CTileBins bins(64, 16, 8);
    for (int frame = 0; frame < 2; ++frame) {
        bins.Clear();
        // Two tiles' sprites interleaved; the second frame adds them the other way round.
        for (uint32_t i = 0; i < 6; ++i) bins.Add(i, (i % 2 == uint32_t(frame)) ? 1.0f : 9.0f, 1.0f, 2.0f);
        bins.Sort();
        EXPECT_EQ(List(bins, 0, 0), frame == 0 ? (std::vector<uint32_t>{0, 2, 4}) : (std::vector<uint32_t>{1, 3, 5}));
        EXPECT_EQ(List(bins, 1, 0), frame == 0 ? (std::vector<uint32_t>{1, 3, 5}) : (std::vector<uint32_t>{0, 2, 4}));
        EXPECT_EQ(bins.Used(), size_t(bins.Tiles()) + 1 + 6);
    }
}

TEST(TileBinsTest, SpritesOffTheScreenAreLeftOutAndEdgeOnesClamped)
{
    CTileBins bins(16, 16, 8);
    bins.Add(0, -5.0f, 3.0f, 2.0f);
    bins.Add(1, 3.0f, 40.0f, 2.0f);
    bins.Add(2, -1.0f, 15.0f, 2.0f);
    bins.Sort();
    EXPECT_EQ(List(bins, 0, 0), std::vector<uint32_t>{});
    EXPECT_EQ(List(bins, 0, 1), (std::vector<uint32_t>{2}));
    EXPECT_EQ(bins.Used(), size_t(bins.Tiles()) + 1 + 1);
}
