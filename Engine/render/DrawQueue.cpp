/*
 * Collects one frame's quads and meshes in shared buffers and groups them into batches by draw
 * key, to need fewer draw calls. A commit records a range of vertices, and placement joins it to
 * an earlier batch of the same key when nothing drawn since then may overlap it; otherwise a new
 * batch starts. Overlap is judged by bounding boxes, and any doubt counts as overlap, so the
 * visible order holds. Batch then turns a batch's ranges into one vertex and index list, and Clear
 * starts the next frame.
 */
#include "Engine/render/DrawQueue.h"

#include <algorithm>
#include <cstring>

namespace Xal {

namespace {
// A range with more pieces than this is taken as covering all of its box: looking at each
// piece would cost more than the draw call it might save.
constexpr int kMostPiecesLookedAt = 64;
// Ranges and pieces one placement may test in all: past that it stops looking and starts a
// batch, so a frame of many kinds in turn costs a bounded time per piece.
constexpr int kMostTestsPerPlacement = 256;
} // namespace

CDrawQueue::CDrawQueue()
    : vertices(kVertices), meshIndices(kIndices), quadPattern(kIndices), quadBoxes(kVertices / 4),
      quadBoxStamps(kVertices / 4, 0)
{
    // Every quad repeats the same six corners, moved on by four vertices: entry 7 is corner entry
    // 1 plus 4.
    for (int i = 0; i < kIndices; ++i) quadPattern[size_t(i)] = uint16_t(kQuadIndices[i % 6] + (i / 6) * 4);
}

void CDrawQueue::SBox::Add(const SVertex& v)
{
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
}

// Whole quads that still fit, limited by whichever runs out first, vertices at four a quad or
// indices at six.
int CDrawQueue::QuadRoom() const { return std::min((kVertices - vertexCount) / 4, (kIndices - indexBudget) / 6); }

bool CDrawQueue::HasRoom(int vertexNeed, int indexNeed) const
{
    return vertexCount + vertexNeed <= kVertices && indexBudget + indexNeed <= kIndices;
}

// Copies no vertices: they must already stand in the buffer from vertexCount on, since Place may
// read them at once to work out boxes.
void CDrawQueue::CommitQuads(const SDrawKey& key, int quads)
{
    if (quads <= 0) return;
    SRange range;
    range.firstVertex = vertexCount;
    range.vertexCount = quads * 4;
    vertexCount += quads * 4;
    // The budget counts quad indices too, though they are not stored, because a mixed batch has to
    // write them out. Two quads and one triangle use 15 of the budget but only 3 stored mesh
    // indices.
    indexBudget += quads * 6;
    Place(key, range);
}

// Copies the mesh without checking space, so HasRoom must have agreed first. Its indices stay
// relative to its own first vertex; Batch shifts them when ranges are put together.
void CDrawQueue::CommitMesh(const SDrawKey& key, const SMesh& mesh)
{
    SRange range;
    range.firstVertex = vertexCount;
    range.vertexCount = mesh.VertexCount();
    range.firstIndex = meshIndexCount;
    range.indexCount = mesh.TriangleCount() * 3;
    range.quads = false;
    std::memcpy(vertices.data() + vertexCount, mesh.vertices.data(), size_t(range.vertexCount) * sizeof(SVertex));
    std::memcpy(meshIndices.data() + meshIndexCount, mesh.indices.data(), size_t(range.indexCount) * sizeof(uint16_t));
    vertexCount += range.vertexCount;
    meshIndexCount += range.indexCount;
    indexBudget += range.indexCount;
    Place(key, range);
}

// Joining an older batch draws the range before every batch after that one, so each of those must
// be clear of it. With keys A, B and then A again, the last range joins the first batch if it
// misses B, giving two batches instead of three.
void CDrawQueue::Place(const SDrawKey& key, const SRange& range)
{
    if (batchCount > 0 && batches[batchCount - 1].key == key) {
        Append(batches[batchCount - 1], range);
        return;
    }
    if (batchCount > 1) {
        testsLeft = kMostTestsPerPlacement;
        const SBox box = BoxOf(key, range);
        const size_t stop = batchCount > size_t(kLookBack) ? batchCount - size_t(kLookBack) : 0;
        // Goes from the newest batch back, at most kLookBack of them. The key is compared before
        // the overlap, since overlapping its own batch does no harm: the range is drawn last
        // there.
        for (size_t j = batchCount; j-- > stop;) {
            SBatch& batch = batches[j];
            if (batch.key == key) {
                Append(batch, range);
                return;
            }
            if (Covers(batch, box)) break;
        }
    }
    // Batch slots outlive Clear, so their range lists keep their memory from frame to frame.
    if (batchCount == batches.size()) batches.emplace_back();
    SBatch& batch = batches[batchCount++];
    batch.key = key;
    batch.ranges.clear();
    batch.ranges.push_back(range);
}

// Quads that follow directly in the buffer extend the last range: one at vertex 0 with 8 vertices,
// joined by one quad at 8, becomes 12 vertices. Fewer ranges mean fewer tests and less gathering.
void CDrawQueue::Append(SBatch& batch, const SRange& range)
{
    SRange& last = batch.ranges.back();
    if (last.quads && range.quads && last.firstVertex + last.vertexCount == range.firstVertex) {
        last.vertexCount += range.vertexCount;
        return;
    }
    batch.ranges.push_back(range);
}

CDrawQueue::SBox CDrawQueue::BoxOf(const SDrawKey& key, const SRange& range)
{
    const SVertex* v = vertices.data() + range.firstVertex;
    if (range.quads && range.vertexCount / 4 <= kMostPiecesLookedAt) {
        SBox box = QuadBox(key, v);
        for (int q = 1; q < range.vertexCount / 4; ++q) {
            const SBox piece = QuadBox(key, v + q * 4);
            box.x0 = std::min(box.x0, piece.x0);
            box.y0 = std::min(box.y0, piece.y0);
            box.x1 = std::max(box.x1, piece.x1);
            box.y1 = std::max(box.y1, piece.y1);
        }
        return box;
    }
    // Meshes and long quad runs take the plain box of their vertices, which may be larger than
    // needed but leaves nothing out.
    SBox box{v->x, v->y, v->x, v->y};
    for (int i = 1; i < range.vertexCount; ++i) box.Add(v[i]);
    return box;
}

// The cache ignores the key, which holds because a quad is asked about only under the key it was
// committed with.
CDrawQueue::SBox CDrawQueue::QuadBox(const SDrawKey& key, const SVertex* c)
{
    // Quads never share vertices, so their first vertex over four tells them apart; a quad's
    // box is worked out once a frame.
    const size_t quad = size_t(c - vertices.data()) / 4;
    if (quadBoxStamps[quad] == stamp) return quadBoxes[quad];
    quadBoxStamps[quad] = stamp;
    return quadBoxes[quad] = WorkOutQuadBox(key, c);
}

// Shrinks the quad's box to the part of the texture that opaque.Find reports, or keeps the full
// box when the key or the corner layout does not allow it. The last two layout checks also keep du
// and dv from being zero.
CDrawQueue::SBox CDrawQueue::WorkOutQuadBox(const SDrawKey& key, const SVertex* c)
{
    SBox full{c->x, c->y, c->x, c->y};
    for (int i = 1; i < 4; ++i) full.Add(c[i]);
    // Only the sprite layout maps texture rectangles straight onto the quad: corners
    // (u0, v0), (u1, v0), (u0, v1), (u1, v1).
    if (!key.texture || !key.clearTexelsDrawNothing || c[1].v != c[0].v || c[2].u != c[0].u || c[3].u != c[1].u ||
        c[3].v != c[2].v || c[1].u == c[0].u || c[2].v == c[0].v)
        return full;
    COpaqueBoxes::SUvBox uv;
    if (!opaque.Find(*key.texture, c[0].u, c[0].v, c[3].u, c[3].v, uv)) return full;
    // Corner positions are affine in the texture coordinates: P = C0 + f (C1 - C0) + g (C2 - C0).
    const float du = c[1].u - c[0].u, dv = c[2].v - c[0].v;
    // Turns the found rectangle into fractions of the quad. With u running from 0 to 1 over x from
    // 0 to 100, a left edge at u 0.25 lands at x 25.
    const float f0 = (uv.u0 - c[0].u) / du, f1 = (uv.u1 - c[0].u) / du;
    const float g0 = (uv.v0 - c[0].v) / dv, g1 = (uv.v1 - c[0].v) / dv;
    SBox box{};
    bool first = true;
    // All four corners are needed, as a rotated quad can have its extremes at any of them.
    for (float f : {f0, f1})
        for (float g : {g0, g1}) {
            const SVertex p{c[0].x + f * (c[1].x - c[0].x) + g * (c[2].x - c[0].x),
                            c[0].y + f * (c[1].y - c[0].y) + g * (c[2].y - c[0].y)};
            if (first) box = {p.x, p.y, p.x, p.y};
            else box.Add(p);
            first = false;
        }
    return box;
}

bool CDrawQueue::Covers(SBatch& batch, const SBox& box)
{
    for (SRange& range : batch.ranges)
        if (RangeCovers(batch.key, range, box)) return true;
    return false;
}

// True means the range may overlap the box, and also that the test allowance ran out, which makes
// Place stop and start a new batch. The whole range's box is tried first; only on a hit are the
// pieces tested, since two far-apart quads can span a gap that neither touches.
bool CDrawQueue::RangeCovers(const SDrawKey& key, SRange& range, const SBox& box)
{
    if (--testsLeft < 0) return true;
    const SVertex* v = vertices.data() + range.firstVertex;
    // The last range of a batch grows while quads join it: its box catches up here.
    if (range.boxedVertices == 0) range.box = {v->x, v->y, v->x, v->y};
    for (; range.boxedVertices < range.vertexCount; ++range.boxedVertices) range.box.Add(v[range.boxedVertices]);
    if (!range.box.Overlaps(box)) return false;

    if (range.quads) {
        const int quads = range.vertexCount / 4;
        // The pieces are paid for before they are looked at. Five overlapping ranges of 60 quads
        // cost 61 each: four leave 12 of 256, and the fifth is taken as covering.
        if (quads > kMostPiecesLookedAt || (testsLeft -= quads) < 0) return true;
        for (int q = 0; q < quads; ++q)
            if (QuadBox(key, v + q * 4).Overlaps(box)) return true;
        return false;
    }
    const int triangles = range.indexCount / 3;
    if (triangles > kMostPiecesLookedAt || (testsLeft -= triangles) < 0) return true;
    const uint16_t* index = meshIndices.data() + range.firstIndex;
    for (int t = 0; t < triangles; ++t, index += 3) {
        SBox piece{v[index[0]].x, v[index[0]].y, v[index[0]].x, v[index[0]].y};
        piece.Add(v[index[1]]);
        piece.Add(v[index[2]]);
        if (piece.Overlaps(box)) return true;
    }
    return false;
}

// The view may point into the gathered buffers, which a later call can overwrite, so use it before
// asking for the next batch.
CDrawQueue::SBatchView CDrawQueue::Batch(int i)
{
    const SBatch& batch = batches[size_t(i)];
    SBatchView view;
    view.key = batch.key;
    bool contiguous = true, allQuads = true;
    int total = 0;
    for (const SRange& range : batch.ranges) {
        // Holds while each range starts where the one before ended; then the vertices can be used
        // in place without a copy.
        contiguous &= range.firstVertex == batch.ranges.front().firstVertex + total;
        allQuads &= range.quads;
        total += range.vertexCount;
    }
    view.vertexCount = total;
    if (contiguous) {
        view.vertices = vertices.data() + batch.ranges.front().firstVertex;
    } else {
        gatheredVertices.clear();
        for (const SRange& range : batch.ranges)
            gatheredVertices.insert(gatheredVertices.end(), vertices.begin() + range.firstVertex,
                                    vertices.begin() + range.firstVertex + range.vertexCount);
        view.vertices = gatheredVertices.data();
    }
    // The prepared pattern serves any run of quads from its start: 12 vertices take its first 18
    // indices.
    if (allQuads) {
        view.indices = quadPattern.data();
        view.indexCount = total / 4 * 6;
        return view;
    }
    // One mesh alone needs no shift, because the view's vertices begin at its own first vertex.
    if (batch.ranges.size() == 1) {
        view.indices = meshIndices.data() + batch.ranges.front().firstIndex;
        view.indexCount = batch.ranges.front().indexCount;
        return view;
    }
    gatheredIndices.clear();
    // Counts the vertices of the ranges already passed: after a mesh of 3 vertices, a quad's
    // corners start at 3.
    int base = 0;
    for (const SRange& range : batch.ranges) {
        if (range.quads) {
            for (int q = 0; q < range.vertexCount / 4; ++q)
                for (uint16_t corner : kQuadIndices) gatheredIndices.push_back(uint16_t(base + q * 4 + corner));
        } else {
            for (int k = 0; k < range.indexCount; ++k)
                gatheredIndices.push_back(uint16_t(base + meshIndices[size_t(range.firstIndex + k)]));
        }
        base += range.vertexCount;
    }
    view.indices = gatheredIndices.data();
    view.indexCount = int(gatheredIndices.size());
    return view;
}

void CDrawQueue::Clear()
{
    // A new stamp makes every cached quad box stale at once, without touching the array.
    if (++stamp == 0) { // wrapped: no stamp may match a box of long ago
        std::fill(quadBoxStamps.begin(), quadBoxStamps.end(), 0u);
        stamp = 1;
    }
    vertexCount = 0;
    meshIndexCount = 0;
    indexBudget = 0;
    batchCount = 0;
}

} // namespace Xal
