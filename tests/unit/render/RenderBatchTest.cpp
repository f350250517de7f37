/*
 * Checks how the renderer gathers meshes into draw calls, using a null device that records the
 * draws it receives instead of showing them. Meshes wait in pending batches until a flush, the end
 * of the frame, or a change such as a new stencil state sends them on, so a test queues its
 * geometry, forces the batches out and then reads the records. A mesh may join an earlier batch of
 * the same texture and state when nothing drawn in between lies under it. The expected index
 * lists, vertex counts and triangle totals therefore fix both the drawing order and the rebasing
 * of indices within a batch.
 */
#include "Engine/render/Render.h"
#include "Engine/render/null/NullGraphicsDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <gtest/gtest.h>

using namespace Xal;

namespace {

// Makes a 10 x 10 white quad of four vertices and six indices in the pattern 0, 1, 2, 3, 2, 1. The
// y axis is mirrored at flipY, so y = 50 is stored as 768 - 50 = 718.
SMesh Sprite(float x, float y, float flipY = 768.0f)
{
    SMesh mesh;
    SetRectangle(mesh, x, y, x + 10, y + 10, flipY, 0xFFFFFFFFu);
    return mesh;
}

// A renderer with its recording device and two one-texel textures, already inside a frame so that
// tests can draw at once. Members are destroyed in reverse order, so the textures go before the
// renderer does.
struct SNullRender {
    CRender render;
    std::shared_ptr<CNullGraphicsDevice> device = std::make_shared<CNullGraphicsDevice>();
    CTexture a{1, 1, {0, 0, 0, 255}};
    CTexture b{1, 1, {0, 0, 0, 255}};

    explicit SNullRender(int width = 1024, int height = 768)
    {
        render.InitDevice(device, width, height);
        render.BeginFrame();
    }
};

struct SBatchCase {
    const char* name;
    std::function<void(SNullRender&)> steps;
    // Number of draws expected once the frame has ended.
    size_t drawCalls;
};

} // namespace

TEST(RenderBatch, DrawCallsFollowTheBatchingRules)
{
    // The cases draw this one sprite at one place. It covers whatever came before, so a later draw
    // cannot slip past a batch of another kind to join an earlier one.
    const SMesh sprite = Sprite(0, 0);
    const SBatchCase cases[] = {
        {"two sprites of one texture share a call",
         [&](SNullRender& r) { r.render.DrawMesh(&r.a, sprite); r.render.DrawMesh(&r.a, sprite); }, 1},
        {"another texture between them splits into three",
         [&](SNullRender& r) {
             // The second draw of a lies over b, so joining the first a would put it underneath.
             r.render.DrawMesh(&r.a, sprite);
             r.render.DrawMesh(&r.b, sprite);
             r.render.DrawMesh(&r.a, sprite);
         },
         3},
        {"untextured then textured is two",
         [&](SNullRender& r) { r.render.DrawMesh(nullptr, sprite); r.render.DrawMesh(&r.a, sprite); }, 2},
        {"3000 quads fill one batch",
         [&](SNullRender& r) { for (int i = 0; i < 3000; ++i) r.render.DrawMesh(&r.a, sprite); }, 1},
        {"the 3001st quad starts a second call",
         [&](SNullRender& r) { for (int i = 0; i < 3001; ++i) r.render.DrawMesh(&r.a, sprite); }, 2},
        {"SetBlendMode with the current kind does not flush",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, sprite);
             // Kind 3 is the one a new renderer starts with, so this call changes nothing.
             r.render.SetBlendMode(3);
             r.render.DrawMesh(&r.a, sprite);
         },
         1},
        {"another blend kind over the same place splits",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, sprite);
             r.render.SetBlendMode(0);
             r.render.DrawMesh(&r.a, sprite);
         },
         2},
        {"an unknown blend kind draws like the kind before it",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, sprite);
             // The unknown number is remembered but the blend factors stay as they were, so both
             // sprites still fit one batch.
             r.render.SetBlendMode(7);
             r.render.DrawMesh(&r.a, sprite);
         },
         1},
        {"another texture wrap over the same place splits",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, sprite);
             r.render.SetTextureWrap(true);
             r.render.DrawMesh(&r.a, sprite);
         },
         2},
        {"the current texture wrap does not flush",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, sprite);
             r.render.SetTextureWrap(false);
             r.render.DrawMesh(&r.a, sprite);
         },
         1},
        {"a stencil change flushes",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, sprite);
             // A stencil state applies to a whole draw, so the pending sprite has to go out under
             // the old state first.
             r.render.SetStencil({true, EStencilFunction::Less, 1, EStencilFailure::Replace});
             r.render.DrawMesh(&r.a, sprite);
         },
         2},
        {"SetMode with the current kind does not flush",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, sprite);
             // Ends the first batch by hand. The two draws that follow share the second one, and a
             // flush inside SetMode(0) would raise the count to 3.
             r.render.Flush(true);
             r.render.DrawMesh(&r.a, sprite);
             r.render.SetMode(0);
             r.render.DrawMesh(&r.a, sprite);
         },
         2},
    };
    for (const SBatchCase& c : cases) {
        // A fresh renderer for each case keeps blend, wrap and stencil settings from leaking into
        // the next one.
        SNullRender r;
        c.steps(r);
        r.render.EndFrame();
        EXPECT_EQ(r.device->draws.size(), c.drawCalls) << c.name;
        // The renderer's own counter has to agree with what the device really received.
        EXPECT_EQ(size_t(r.render.DrawCallsLastFrame()), c.drawCalls) << c.name;
    }
}

TEST(RenderBatch, TheQuadAfterAFullBatchIsDrawnFromTheStartOfTheNext)
{
    SNullRender r;
    for (int i = 0; i < 3000; ++i) r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.DrawMesh(&r.a, Sprite(100, 50));
    r.render.EndFrame();
    ASSERT_EQ(r.device->draws.size(), 2u);
    // 3000 quads of 4 vertices and 6 indices make 12000 vertices and 18000 indices, which is a
    // full batch.
    EXPECT_EQ(r.device->draws[0].vertices.size(), 12000u);
    EXPECT_EQ(r.device->draws[0].indices.size(), 18000u);
    const auto& second = r.device->draws[1];
    ASSERT_EQ(second.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(second.vertices[0].x, 100.0f);
    EXPECT_FLOAT_EQ(second.vertices[0].y, 768.0f - 50.0f);
    // The new batch counts its vertices from 0 again. Carrying on from 12000 would point outside
    // the four vertices it holds.
    EXPECT_EQ(second.indices, (std::vector<uint16_t>{0, 1, 2, 3, 2, 1}));
    // 3001 quads of two triangles each.
    EXPECT_EQ(r.render.TrianglesLastFrame(), 6002);
}

TEST(RenderBatch, IndicesAreRebasedOntoTheBatch)
{
    SNullRender r;
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.DrawMesh(&r.a, Sprite(20, 0));
    // Sends the pending batch to the device in mid-frame, so the records can be read without
    // ending the frame.
    r.render.Flush(false);
    ASSERT_EQ(r.device->draws.size(), 1u);
    // The second quad starts at vertex 4, so its pattern 0, 1, 2, 3, 2, 1 is stored with 4 added
    // to each index.
    EXPECT_EQ(r.device->draws[0].indices, (std::vector<uint16_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
    EXPECT_EQ(r.device->draws[0].texture, &r.a);
}

TEST(RenderBatch, QuadsAfterAMeshOfAnotherShapeAreIndexedFromTheirOwnVertices)
{
    // A triangle leaves the batch out of step with the four-vertex quad pattern: the
    // quads after it, and the quads of the next batch, must still point at their own
    // vertices.
    SMesh triangle;
    triangle.vertices = Sprite(0, 0).vertices;
    triangle.vertices.resize(3);
    triangle.indices = {0, 1, 2};
    SNullRender r;
    r.render.DrawMesh(&r.a, triangle);
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    const SMesh quad = Sprite(20, 0);
    // Only vertices are passed here, so the renderer has to supply the quad indices itself,
    // starting from wherever the batch stands.
    r.render.DrawQuads(&r.a, quad.vertices);
    r.render.Flush(false);
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.DrawMesh(&r.a, Sprite(20, 0));
    r.render.Flush(false);
    ASSERT_EQ(r.device->draws.size(), 2u);
    // The triangle takes vertices 0 to 2, the first quad 3 to 6 and the second 7 to 10. Offsets
    // counted in fours would have sent the first quad to vertex 4.
    EXPECT_EQ(r.device->draws[0].indices,
              (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 5, 4, 7, 8, 9, 10, 9, 8}));
    EXPECT_EQ(r.device->draws[1].indices, (std::vector<uint16_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
}

TEST(RenderBatch, ATextureIsBoundAgainOnlyWhenSomethingElseMayHaveReplacedIt)
{
    SNullRender r;
    const SMesh sprite = Sprite(0, 0);
    r.render.DrawMesh(&r.a, sprite);
    r.render.Flush(false); // the first draw also sets the sprite mode
    // Clearing the device's record does not tell the renderer anything, so it still believes the
    // texture is bound. If the field stays null after the next flush, no bind was made.
    r.device->bound = nullptr; // what a bind would overwrite
    r.render.DrawMesh(&r.a, sprite);
    r.render.Flush(false);
    EXPECT_EQ(r.device->bound, nullptr) << "the same texture in the next batch needs no bind";
    // Leaving the sprite mode and coming back makes the renderer forget which texture is bound, so
    // the next draw has to bind it again.
    r.render.SetMode(1); // a mode may bind a texture of its own
    r.render.SetMode(0);
    r.render.DrawMesh(&r.a, sprite);
    r.render.Flush(false);
    EXPECT_EQ(r.device->bound, &r.a);
    // New pixels are uploaded for the next batch of the texture.
    r.a.MarkChanged();
    // Nothing is pending at this point, so marking the texture draws nothing. The upload waits for
    // the next time the texture is used.
    const int uploads = r.device->uploads;
    r.render.DrawMesh(&r.a, sprite);
    r.render.Flush(false);
    EXPECT_EQ(r.device->uploads, uploads + 1);
}

TEST(RenderBatch, DrawsOfATextureAreMadeBeforeItChangesOrGoes)
{
    // What was drawn with the old pixels shows the old pixels, and a texture that goes
    // mid-frame is never read after it has gone.
    SNullRender r;
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    // Marking the change draws the waiting batch by itself, which is why a record exists without a
    // flush.
    r.a.MarkChanged();
    ASSERT_EQ(r.device->draws.size(), 1u);
    EXPECT_EQ(r.device->uploads, 1);

    auto passing = std::make_unique<CTexture>(1, 1, std::vector<uint8_t>{0, 0, 0, 255});
    r.render.DrawMesh(&r.b, Sprite(0, 0));
    r.render.DrawMesh(passing.get(), Sprite(100, 0));
    // The address is kept for comparison alone and is not followed after the texture has been
    // destroyed.
    const CTexture* gone = passing.get();
    passing.reset();
    // Destroying the texture sends out both waiting batches, b before it as well as its own, so
    // the order of drawing holds: 1 + 2 = 3.
    ASSERT_EQ(r.device->draws.size(), 3u);
    EXPECT_EQ(r.device->draws[2].texture, gone);
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.EndFrame();
    EXPECT_EQ(r.device->draws.size(), 4u);

    // A texture still marked by a renderer that goes is left unmarked.
    CTexture kept(1, 1, {0, 0, 0, 255});
    {
        // The renderer ends with a draw of the longer-lived texture still waiting. It has to clear
        // the mark it left there, or the texture would later reach for a renderer that no longer
        // exists.
        SNullRender other;
        other.render.DrawMesh(&kept, Sprite(0, 0));
    }
    EXPECT_EQ(kept.pendingDraws, nullptr);
}

// Checks when a mesh may move back to an earlier batch. The look back passes a batch of another
// kind as long as the new mesh overlaps none of its pieces, and stops at the first one it does
// overlap.
TEST(RenderBatch, GeometryJoinsAnEarlierBatchOfItsKindWhenNothingBetweenCoversIt)
{
    // Each draw named by its texture ('a', 'b', '-' for none) and its number of quads.
    struct SJoinCase {
        const char* name;
        std::function<void(SNullRender&)> steps;
        std::vector<std::string> draws;
    };
    // In x these span 0 to 10, 5 to 15, 200 to 210 and 400 to 410, so near overlaps here and the
    // other two stand clear of everything else.
    const SMesh here = Sprite(0, 0), near = Sprite(5, 5), apart = Sprite(200, 0), far = Sprite(400, 0);
    SMesh triangle = Sprite(400, 0);
    // Three indices draw half of the quad, although its four vertices remain.
    triangle.indices = {0, 1, 2};
    const SJoinCase cases[] = {
        {"apart: the third joins the first",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, here);
             r.render.DrawMesh(&r.b, apart);
             r.render.DrawMesh(&r.a, far);
         },
         {"a2", "b1"}},
        {"over what is between: kept after it",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, here);
             r.render.DrawMesh(&r.b, near);
             r.render.DrawMesh(&r.a, near);
         },
         {"a1", "b1", "a1"}},
        {"only past what it does not cover",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, here);
             r.render.DrawMesh(&r.b, apart);
             r.render.DrawMesh(nullptr, far);
             // Joining the first b would move this sprite below the untextured one at the same
             // place, so it opens a new batch.
             r.render.DrawMesh(&r.b, far); // over the untextured one
             // The look back passes the b and the untextured sprite at 400 but stops at the b at
             // 200, before it reaches the first a.
             r.render.DrawMesh(&r.a, apart); // over the first b
         },
         {"a1", "b1", "-1", "b1", "a1"}},
        {"blend is part of the kind",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, here);
             r.render.SetBlendMode(CRender::kBlendAdditive);
             r.render.DrawMesh(&r.a, apart);
             r.render.SetBlendMode(CRender::kBlendNormal);
             // The additive sprite at 200 is a batch of another kind, but the one at 400 does not
             // touch it and may join the first.
             r.render.DrawMesh(&r.a, far);
         },
         {"a2", "a1"}},
        {"a triangle's own box decides, not its batch's",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, here);
             r.render.DrawMesh(&r.b, triangle);
             r.render.DrawMesh(&r.b, here);
             // Taken together, the b batch spans 0 to 410 and would contain this sprite at 200.
             // Its pieces lie at 400 and at 0, so the sprite can still pass it and join the first
             // a.
             r.render.DrawMesh(&r.a, apart);
         },
         {"a2", "b2"}},
        {"a stencil change ends the look back",
         [&](SNullRender& r) {
             r.render.DrawMesh(&r.a, here);
             r.render.DrawMesh(&r.b, apart);
             r.render.SetStencil({true, EStencilFunction::Less, 1, EStencilFailure::Replace});
             // This sprite overlaps nothing, yet it may not join the first a, which was drawn
             // under the old stencil state.
             r.render.DrawMesh(&r.a, far);
         },
         {"a1", "b1", "a1"}},
    };
    for (const SJoinCase& c : cases) {
        SNullRender r;
        c.steps(r);
        r.render.EndFrame();
        std::vector<std::string> draws;
        for (const auto& draw : r.device->draws) {
            const char name = draw.texture == &r.a ? 'a' : draw.texture == &r.b ? 'b' : '-';
            // Rounds up so that a lone triangle counts as one. The triangle and quad of b have 3 +
            // 6 = 9 indices, and (9 + 5) / 6 gives 2.
            draws.push_back(name + std::to_string((draw.indices.size() + 5) / 6));
        }
        EXPECT_EQ(draws, c.draws) << c.name;
    }
}

TEST(RenderBatch, OnlyTheCoveredPartOfAPictureKeepsOthersFromJoining)
{
    // 8 x 8 texels, covered only at (3..4, 3..4): the quad's covered part (widened by a
    // texel for filtering) is its middle half.
    std::vector<uint8_t> pixels(8 * 8 * 4, 0);
    // Sets the alpha byte, the fourth of each texel, in the middle 2 x 2 block and leaves the rest
    // clear.
    for (int y = 3; y <= 4; ++y)
        for (int x = 3; x <= 4; ++x) pixels[size_t(y * 8 + x) * 4 + 3] = 255;
    CTexture framed(8, 8, pixels);
    COpaqueBoxes boxes;
    COpaqueBoxes::SUvBox uv;
    ASSERT_TRUE(boxes.Find(framed, 0, 0, 1, 1, uv));
    // Texels 3 and 4 reach from 3/8 to 5/8 of the picture. One more texel on either side gives 2/8
    // to 6/8, which is 0.25 to 0.75.
    EXPECT_FLOAT_EQ(uv.u0, 0.25f);
    EXPECT_FLOAT_EQ(uv.v1, 0.75f);
    CTexture clear(4, 4, std::vector<uint8_t>(4 * 4 * 4, 0));
    EXPECT_FALSE(boxes.Find(clear, 0, 0, 1, 1, uv)) << "nothing covered: not known, the whole quad counts";

    const auto frame = [](float x, float y) {
        SMesh mesh;
        SetRectangle(mesh, x, y, x + 80, y + 80, 768.0f, 0xFFFFFFFFu);
        return mesh;
    };
    const auto small = [](float x, float y) {
        SMesh mesh;
        SetRectangle(mesh, x, y, x + 10, y + 10, 768.0f, 0xFFFFFFFFu);
        return mesh;
    };
    for (int blend : {CRender::kBlendNormal, CRender::kBlendAdditive, CRender::kBlendScreen}) {
        SNullRender r;
        r.render.SetBlendMode(blend);
        // On screen the quad spans 0 to 80, but its covered part spans 20 to 60.
        r.render.DrawMesh(&framed, frame(0, 0));
        r.render.DrawMesh(&r.b, small(65, 65));   // over the first frame's clear corner
        // Joins the b batch just before it, so the two small sprites count as one draw.
        r.render.DrawMesh(&r.b, small(300, 300)); // apart
        r.render.DrawMesh(&r.a, small(120, 0));   // under the clear corner of the next frame
        // Spans 115 to 195 with a covered part of 135 to 175, 20 to 60 in y. The a sprite at 120
        // to 130 lies under the clear part, so this frame can pass it and join the first one.
        r.render.DrawMesh(&framed, frame(115, 0));
        r.render.EndFrame();
        // Screen-like blending changes the screen even where a texel is clear.
        const size_t expected = blend == CRender::kBlendScreen ? 4u : 3u;
        EXPECT_EQ(r.device->draws.size(), expected) << blend;
        EXPECT_EQ(r.device->draws[0].indices.size(), blend == CRender::kBlendScreen ? 6u : 12u) << blend;
    }
}

// A batch keeps its pieces in the order they were queued, whatever their position or shape, and
// numbers their indices accordingly.
TEST(RenderBatch, AJoinedBatchDrawsItsPiecesInTheOrderTheyCame)
{
    SNullRender r;
    SMesh triangle = Sprite(300, 0);
    triangle.vertices.resize(3);
    triangle.indices = {2, 1, 0};
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.DrawMesh(&r.b, Sprite(100, 0));
    r.render.DrawMesh(&r.a, triangle);
    r.render.DrawMesh(&r.a, Sprite(200, 0));
    // The change of blend keeps the last b out of the earlier b batch, although the two sprites do
    // not overlap.
    r.render.SetBlendMode(CRender::kBlendAdditive);
    r.render.DrawMesh(&r.b, Sprite(500, 0));
    r.render.EndFrame();
    ASSERT_EQ(r.device->draws.size(), 3u);
    const auto& first = r.device->draws[0];
    // A quad, a triangle and a quad: 4 + 3 + 4 vertices.
    ASSERT_EQ(first.vertices.size(), 11u);
    EXPECT_FLOAT_EQ(first.vertices[0].x, 0.0f);
    EXPECT_FLOAT_EQ(first.vertices[4].x, 300.0f);
    EXPECT_FLOAT_EQ(first.vertices[7].x, 200.0f);
    // The triangle's 2, 1, 0 becomes 6, 5, 4 after the quad's four vertices, and the last quad
    // starts at 7.
    EXPECT_EQ(first.indices, (std::vector<uint16_t>{0, 1, 2, 3, 2, 1, 6, 5, 4, 7, 8, 9, 10, 9, 8}));
    EXPECT_EQ(first.destination, EBlendFactor::InverseSourceAlpha);
    EXPECT_EQ(r.device->draws[1].texture, &r.b);
    EXPECT_EQ(r.device->draws[2].destination, EBlendFactor::One);
    // Five triangles in the joined batch and two in each of the others.
    EXPECT_EQ(r.render.TrianglesLastFrame(), 9);
}

TEST(RenderBatch, QuadsJoinTheBatchLikeOneQuadMeshesAndSpillIntoTheNext)
{
    // A mesh, then 3000 quads of the same texture: 2999 fill the first batch, the last
    // one starts the second, its indices rebased onto vertex 0 again.
    SNullRender r;
    std::vector<SVertex> quads;
    for (int i = 0; i < 3000; ++i) {
        // The x values run from 0 to 99 and repeat, so the last quad, number 2999, stands at x =
        // 99 and can be recognised in the second batch.
        const SMesh quad = Sprite(float(i % 100), 0);
        quads.insert(quads.end(), quad.vertices.begin(), quad.vertices.end());
    }
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.DrawQuads(&r.a, quads);
    r.render.EndFrame();
    ASSERT_EQ(r.device->draws.size(), 2u);
    EXPECT_EQ(r.device->draws[0].vertices.size(), 12000u);
    // Skips the six indices of the mesh to read those of the first quad passed to DrawQuads, which
    // starts at vertex 4.
    EXPECT_EQ(std::vector<uint16_t>(r.device->draws[0].indices.begin() + 6, r.device->draws[0].indices.begin() + 12),
              (std::vector<uint16_t>{4, 5, 6, 7, 6, 5}));
    const auto& second = r.device->draws[1];
    EXPECT_EQ(second.texture, &r.a);
    EXPECT_EQ(second.indices, (std::vector<uint16_t>{0, 1, 2, 3, 2, 1}));
    EXPECT_FLOAT_EQ(second.vertices[0].x, quads[quads.size() - 4].x);
    EXPECT_EQ(r.render.TrianglesLastFrame(), 6002);

    // Quads reserved but not committed draw nothing; without a device nothing is reserved.
    SNullRender other;
    other.render.DrawMesh(&other.a, Sprite(0, 0));
    int room = 0;
    // A reservation hands out room for vertices to be written in place, and room reports how many
    // quads fit there.
    ASSERT_NE(other.render.ReserveQuads(&other.b, 5, room), nullptr);
    EXPECT_EQ(room, 5);
    // Committing zero quads gives the room back unused, so the texture b leaves no empty draw
    // behind.
    other.render.CommitQuads(0);
    other.render.EndFrame();
    EXPECT_EQ(other.device->draws.size(), 1u);
    CRender bare;
    EXPECT_EQ(bare.ReserveQuads(&other.a, 5, room), nullptr);
    // The count is set to 0 along with the null result, so the 5 from the earlier call does not
    // linger.
    EXPECT_EQ(room, 0);
}

TEST(RenderBatch, EachBatchIsDrawnWithItsOwnTexture)
{
    SNullRender r;
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.DrawMesh(&r.b, Sprite(0, 0));
    // A null texture forms a batch of its own and reaches the device as null, not as the texture
    // bound before it.
    r.render.DrawMesh(nullptr, Sprite(0, 0));
    r.render.EndFrame();
    ASSERT_EQ(r.device->draws.size(), 3u);
    EXPECT_EQ(r.device->draws[0].texture, &r.a);
    EXPECT_EQ(r.device->draws[1].texture, &r.b);
    EXPECT_EQ(r.device->draws[2].texture, nullptr);
}

TEST(RenderBatch, BlendKindsSetTheirFactorsAndOthersKeepThePrevious)
{
    struct {
        int kind;
        EBlendFactor source, destination;
    } const cases[] = {
        {3, EBlendFactor::SourceAlpha, EBlendFactor::InverseSourceAlpha},
        {0, EBlendFactor::SourceAlpha, EBlendFactor::One},
        {1, EBlendFactor::InverseDestinationColor, EBlendFactor::One},
    };
    for (const auto& c : cases) {
        SNullRender r;
        // Kind 3 is also the starting kind, so testing it without a detour would pass even if
        // SetBlendMode ignored it.
        r.render.SetBlendMode(c.kind == 3 ? 0 : 3); // away from the kind, so that setting it changes something
        r.render.SetBlendMode(c.kind);
        r.render.DrawMesh(&r.a, Sprite(0, 0));
        // An unknown kind leaves the factors alone, so the second sprite stays in the first one's
        // batch and there is a single draw to check.
        r.render.SetBlendMode(42); // recorded only
        r.render.DrawMesh(&r.a, Sprite(0, 0));
        r.render.EndFrame();
        ASSERT_EQ(r.device->draws.size(), 1u) << c.kind;
        for (const auto& draw : r.device->draws) {
            EXPECT_EQ(draw.source, c.source) << c.kind;
            EXPECT_EQ(draw.destination, c.destination) << c.kind;
        }
        // The number asked for is reported back even though it chose no factors.
        EXPECT_EQ(r.render.BlendMode(), 42);
    }
}

TEST(RenderBatch, ANewDeviceKeepsTheBlendAndWrapLastAskedFor)
{
    SNullRender r;
    r.render.SetBlendMode(0);
    r.render.SetTextureWrap(true);
    auto second = std::make_shared<CNullGraphicsDevice>();
    // The new device has been told nothing yet, so the renderer must pass on the settings it
    // remembers. From here on the fixture's own device field still refers to the first device.
    r.render.InitDevice(second, 1024, 768);
    r.render.BeginFrame();
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.EndFrame();
    ASSERT_EQ(second->draws.size(), 1u);
    EXPECT_EQ(second->draws[0].mode, 0);
    EXPECT_EQ(second->draws[0].destination, EBlendFactor::One);
    EXPECT_TRUE(second->draws[0].wrap);
}

TEST(RenderBatch, StencilChangesApplyAfterThePendingBatchIsDrawn)
{
    SNullRender r;
    const SStencilState write{true, EStencilFunction::Never, 2, EStencilFailure::Replace};
    const SStencilState test{true, EStencilFunction::Less, 1, EStencilFailure::Replace};
    r.render.SetStencil(write);
    r.render.DrawMesh(nullptr, Sprite(0, 0));
    // The untextured sprite is still waiting here and has to be drawn with the first state before
    // the second takes effect.
    r.render.SetStencil(test);
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.EndFrame();
    ASSERT_EQ(r.device->draws.size(), 2u);
    EXPECT_EQ(r.device->draws[0].stencil, write);
    EXPECT_EQ(r.device->draws[1].stencil, test);
}

TEST(RenderBatch, FrameCountersReportTheLastFinishedFrame)
{
    SNullRender r;
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.DrawMesh(&r.b, Sprite(0, 0));
    r.render.EndFrame();
    r.render.BeginFrame();
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    // The second frame is open with a sprite waiting, and the counters still show the first
    // frame's two draws of two triangles each.
    EXPECT_EQ(r.render.DrawCallsLastFrame(), 2);
    EXPECT_EQ(r.render.TrianglesLastFrame(), 4);
    r.render.EndFrame();
    EXPECT_EQ(r.render.DrawCallsLastFrame(), 1);
    EXPECT_EQ(r.render.TrianglesLastFrame(), 2);
    EXPECT_EQ(r.device->draws.size(), 1u); // the null device keeps one frame of records
}

TEST(RenderBatch, MeshesThatPointPastTheirVerticesAreNotDrawn)
{
    SNullRender r;
    SMesh broken = Sprite(0, 0);
    // A sprite has vertices 0 to 3, so index 9 points outside. The mesh is dropped as a whole with
    // a line of output, not cut down to its valid triangle.
    broken.indices[2] = 9;
    testing::internal::CaptureStdout();
    r.render.DrawMesh(&r.a, broken);
    r.render.EndFrame();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Info: "), std::string::npos);
    EXPECT_TRUE(r.device->draws.empty());
}

// A mesh that exceeds a batch is not split. What waits before it goes out first, it takes a draw
// to itself, and what follows starts afresh.
TEST(RenderBatch, AMeshLargerThanABatchIsDrawnAlone)
{
    SNullRender r;
    SMesh big;
    for (int i = 0; i < 3500; ++i) {
        const SMesh quad = Sprite(float(i % 100), float(i / 100));
        // Indices are shifted by the vertices gathered so far, so this has to run before the
        // quad's own vertices are added. The highest, 13999, still fits 16 bits.
        for (uint16_t index : quad.indices) big.indices.push_back(uint16_t(index + big.vertices.size()));
        big.vertices.insert(big.vertices.end(), quad.vertices.begin(), quad.vertices.end());
    }
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.DrawMesh(&r.a, big);
    r.render.DrawMesh(&r.a, Sprite(0, 0));
    r.render.EndFrame();
    ASSERT_EQ(r.device->draws.size(), 3u);
    EXPECT_EQ(r.device->draws[1].vertices.size(), 14000u);
    // 2 + 7000 + 2 triangles, so the big mesh is counted in full.
    EXPECT_EQ(r.render.TrianglesLastFrame(), 7004);
}

// A renderer that was never given a device accepts the whole frame sequence and counts no draws.
TEST(RenderBatch, WithoutADeviceDrawingDoesNothing)
{
    CRender render;
    CTexture texture(1, 1, {0, 0, 0, 255});
    render.BeginFrame();
    render.DrawMesh(&texture, Sprite(0, 0));
    render.DrawLine({0, 0, 0}, {10, 10, 0}, 1, Color());
    render.EndFrame();
    EXPECT_FALSE(render.HasDevice());
    EXPECT_EQ(render.DrawCallsLastFrame(), 0);
}
