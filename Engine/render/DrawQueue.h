#pragma once

#include "Engine/render/Mesh.h"
#include "Engine/render/OpaqueBoxes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Xal {

class CTexture;

// What one draw call can share: the texture and the states a batch is drawn with.
struct SDrawKey {
    CTexture* texture = nullptr;
    int blend = 0;
    bool wrap = false;
    // The blend leaves the screen as it was where a texel is fully transparent (source
    // alpha blending, normal or additive): only a quad's covered part can overlap.
    bool clearTexelsDrawNothing = false;
    bool operator==(const SDrawKey&) const = default;
};

// The geometry of a frame not yet handed to the device, grouped into batches of one key.
//
// Vertices are written once, into one arena, in the order they come; a batch lists the
// ranges of the arena it draws. A new piece of geometry joins the last batch when the
// keys match. Otherwise it may join an earlier batch of its key, provided that no batch
// drawn between them covers any of its pixels: geometry that does not overlap is drawn
// the same in either order, so the frame looks exactly as if every piece were drawn in
// the order it came, with fewer calls (a label over one picture no longer splits the
// pictures of a panel drawn around it). Where the blend lets clear texels draw nothing, a
// sprite's extent is only the covered part of its picture (COpaqueBoxes).
class CDrawQueue {
public:
    // 16-bit indices: one batch never holds more than the arena.
    static constexpr int kVertices = 12000;
    static constexpr int kIndices = 18000;
    // How many batches back a piece of geometry looks for one of its key.
    static constexpr int kLookBack = 48;

    CDrawQueue();

    bool Empty() const { return batchCount == 0; }
    int BatchCount() const { return int(batchCount); }
    // Whole quads that still fit in the arena.
    int QuadRoom() const;
    bool HasRoom(int vertices, int indices) const;
    // Where the next vertices are written; CommitQuads(n) keeps n quads written there.
    SVertex* Next() { return vertices.data() + vertexCount; }
    void CommitQuads(const SDrawKey& key, int quads);
    // Copies a mesh whose indices have been checked against its vertices.
    void CommitMesh(const SDrawKey& key, const SMesh& mesh);

    struct SBatchView {
        SDrawKey key;
        const SVertex* vertices = nullptr;
        int vertexCount = 0;
        const uint16_t* indices = nullptr;
        int indexCount = 0;
    };
    // Batch i in drawing order, its vertices and indices gathered into one run. The view
    // stays valid until the next call.
    SBatchView Batch(int i);
    // Every batch drawn: the arena is empty again.
    void Clear();

private:
    struct SBox {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Overlaps(const SBox& other) const
        {
            return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1;
        }
        void Add(const SVertex& v);
    };
    // A run of the arena: quads in the sprite pattern (no stored indices), or one mesh
    // whose indices, relative to its first vertex, are at firstIndex in meshIndices.
    struct SRange {
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        bool quads = true;
        SBox box;
        int boxedVertices = 0; // how many of the vertices box covers yet
    };
    struct SBatch {
        SDrawKey key;
        std::vector<SRange> ranges;
    };

    void Place(const SDrawKey& key, const SRange& range);
    static void Append(SBatch& batch, const SRange& range);
    SBox BoxOf(const SDrawKey& key, const SRange& range);
    // The part of the quad at corner (four vertices) that can change the screen.
    SBox QuadBox(const SDrawKey& key, const SVertex* corner);
    SBox WorkOutQuadBox(const SDrawKey& key, const SVertex* corner);
    // True when some geometry of batch may cover box.
    bool Covers(SBatch& batch, const SBox& box);
    bool RangeCovers(const SDrawKey& key, SRange& range, const SBox& box);

    std::vector<SVertex> vertices;
    std::vector<uint16_t> meshIndices;
    std::vector<uint16_t> quadPattern; // 0, 1, 2, 3, 2, 1, then the same from 4, ...
    int vertexCount = 0;
    int meshIndexCount = 0;
    int indexBudget = 0; // indices of everything committed, quads included
    std::vector<SBatch> batches; // the first batchCount are in use; the rest keep their storage
    size_t batchCount = 0;
    COpaqueBoxes opaque;
    int testsLeft = 0; // of the placement under way
    // Each arena quad's box, valid where its stamp is the arena's current one.
    std::vector<SBox> quadBoxes;
    std::vector<uint32_t> quadBoxStamps;
    uint32_t stamp = 1;
    std::vector<SVertex> gatheredVertices;
    std::vector<uint16_t> gatheredIndices;
};

} // namespace Xal
