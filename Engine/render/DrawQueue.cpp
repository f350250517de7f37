#include "Engine/render/DrawQueue.h"

#include <algorithm>
#include <cstring>

namespace Xal {

namespace {
// A range with more pieces than this is taken as covering all of its box: looking at each
// piece would cost more than the draw call it might save.
constexpr int kMostPiecesLookedAt = 64;
} // namespace

CDrawQueue::CDrawQueue() : vertices(kVertices), meshIndices(kIndices), quadPattern(kIndices)
{
    for (int i = 0; i < kIndices; ++i) quadPattern[size_t(i)] = uint16_t(kQuadIndices[i % 6] + (i / 6) * 4);
}

void CDrawQueue::SBox::Add(const SVertex& v)
{
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
}

int CDrawQueue::QuadRoom() const { return std::min((kVertices - vertexCount) / 4, (kIndices - indexBudget) / 6); }

bool CDrawQueue::HasRoom(int vertexNeed, int indexNeed) const
{
    return vertexCount + vertexNeed <= kVertices && indexBudget + indexNeed <= kIndices;
}

void CDrawQueue::CommitQuads(const SDrawKey& key, int quads)
{
    if (quads <= 0) return;
    SRange range;
    range.firstVertex = vertexCount;
    range.vertexCount = quads * 4;
    vertexCount += quads * 4;
    indexBudget += quads * 6;
    Place(key, range);
}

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

void CDrawQueue::Place(const SDrawKey& key, const SRange& range)
{
    if (batchCount > 0 && batches[batchCount - 1].key == key) {
        Append(batches[batchCount - 1], range);
        return;
    }
    if (batchCount > 1) {
        const SBox box = BoxOf(range);
        const size_t stop = batchCount > size_t(kLookBack) ? batchCount - size_t(kLookBack) : 0;
        for (size_t j = batchCount; j-- > stop;) {
            SBatch& batch = batches[j];
            if (batch.key == key) {
                Append(batch, range);
                return;
            }
            if (Covers(batch, box)) break;
        }
    }
    if (batchCount == batches.size()) batches.emplace_back();
    SBatch& batch = batches[batchCount++];
    batch.key = key;
    batch.ranges.clear();
    batch.ranges.push_back(range);
}

void CDrawQueue::Append(SBatch& batch, const SRange& range)
{
    SRange& last = batch.ranges.back();
    if (last.quads && range.quads && last.firstVertex + last.vertexCount == range.firstVertex) {
        last.vertexCount += range.vertexCount;
        return;
    }
    batch.ranges.push_back(range);
}

CDrawQueue::SBox CDrawQueue::BoxOf(const SRange& range) const
{
    const SVertex* v = vertices.data() + range.firstVertex;
    SBox box{v->x, v->y, v->x, v->y};
    for (int i = 1; i < range.vertexCount; ++i) box.Add(v[i]);
    return box;
}

bool CDrawQueue::Covers(SBatch& batch, const SBox& box)
{
    for (SRange& range : batch.ranges)
        if (RangeCovers(range, box)) return true;
    return false;
}

bool CDrawQueue::RangeCovers(SRange& range, const SBox& box) const
{
    const SVertex* v = vertices.data() + range.firstVertex;
    // The last range of a batch grows while quads join it: its box catches up here.
    if (range.boxedVertices == 0) range.box = {v->x, v->y, v->x, v->y};
    for (; range.boxedVertices < range.vertexCount; ++range.boxedVertices) range.box.Add(v[range.boxedVertices]);
    if (!range.box.Overlaps(box)) return false;

    if (range.quads) {
        const int quads = range.vertexCount / 4;
        if (quads > kMostPiecesLookedAt) return true;
        for (int q = 0; q < quads; ++q) {
            const SVertex* corner = v + q * 4;
            SBox piece{corner->x, corner->y, corner->x, corner->y};
            for (int i = 1; i < 4; ++i) piece.Add(corner[i]);
            if (piece.Overlaps(box)) return true;
        }
        return false;
    }
    const int triangles = range.indexCount / 3;
    if (triangles > kMostPiecesLookedAt) return true;
    const uint16_t* index = meshIndices.data() + range.firstIndex;
    for (int t = 0; t < triangles; ++t, index += 3) {
        SBox piece{v[index[0]].x, v[index[0]].y, v[index[0]].x, v[index[0]].y};
        piece.Add(v[index[1]]);
        piece.Add(v[index[2]]);
        if (piece.Overlaps(box)) return true;
    }
    return false;
}

CDrawQueue::SBatchView CDrawQueue::Batch(int i)
{
    const SBatch& batch = batches[size_t(i)];
    SBatchView view;
    view.key = batch.key;
    bool contiguous = true, allQuads = true;
    int total = 0;
    for (const SRange& range : batch.ranges) {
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
    if (allQuads) {
        view.indices = quadPattern.data();
        view.indexCount = total / 4 * 6;
        return view;
    }
    if (batch.ranges.size() == 1) {
        view.indices = meshIndices.data() + batch.ranges.front().firstIndex;
        view.indexCount = batch.ranges.front().indexCount;
        return view;
    }
    gatheredIndices.clear();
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
    vertexCount = 0;
    meshIndexCount = 0;
    indexBudget = 0;
    batchCount = 0;
}

} // namespace Xal
