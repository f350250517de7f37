// Forms that send four corner vertices per sprite, as the renderer does today.
#include "bench/glpaths/Forms.h"
#include "bench/glpaths/Shaders.h"

#include "Engine/render/Mesh.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace glpaths {

namespace {

// Selects index width, topology and whether indices are copied per batch or uploaded once. A batch
// of 16383 quads ends at index 16383 * 4 - 1 = 65531; one more quad would reach 65535, the value
// Strip16 keeps for its restart.
enum class EIndex {
    Streamed16, // the pattern copied with every batch, as the device does
    Streamed32, // one draw, its pattern copied every frame
    Static16,   // the pattern uploaded once, batches of at most 16383 quads
    Static32,   // the pattern uploaded once, one draw
    Strip16,    // four indices and a restart per quad, copied with every batch
};

struct SConfig {
    int vertexBytes = 24;
    int batchQuads = 3000; // 0: all quads in one draw
    EIndex index = EIndex::Streamed16;
    EUpload upload = EUpload::RingMap;
};

// The field offsets 0, 8 and 12 are repeated as plain numbers in the constructor's attribute
// setup, so a change of layout must be made in both.
struct SVertex16 {
    float x, y;
    uint16_t u, v; // texels
    uint32_t color;
};
static_assert(sizeof(SVertex16) == 16, "the small vertex is 16 bytes");

const std::map<std::string, SConfig>& Configs()
{
    // Built on the first call and kept until the program ends, so the iterator MakeVertexForm
    // finds stays valid. Values follow SConfig's field order.
    static const std::map<std::string, SConfig> configs = {
        {"a_ring_map_u16_3000", {24, 3000, EIndex::Streamed16, EUpload::RingMap}},
        {"b_ring_map_u32_one", {24, 0, EIndex::Streamed32, EUpload::RingMap}},
        {"b_subdata_u16_3000", {24, 3000, EIndex::Streamed16, EUpload::SubData}},
        {"b_subdata_u32_one", {24, 0, EIndex::Streamed32, EUpload::SubData}},
        {"g_static_u16_3000", {24, 3000, EIndex::Static16, EUpload::RingMap}},
        {"g_static_u16_16383", {24, 16383, EIndex::Static16, EUpload::RingMap}},
        {"g_strip_restart_3000", {24, 3000, EIndex::Strip16, EUpload::RingMap}},
        {"g_persistent_u16_3000", {24, 3000, EIndex::Streamed16, EUpload::Persistent}},
        {"c_v16_ring_map_3000", {16, 3000, EIndex::Streamed16, EUpload::RingMap}},
        {"c_v16_static_u32_one", {16, 0, EIndex::Static32, EUpload::RingMap}},
    };
    return configs;
}

bool Wide(EIndex index) { return index == EIndex::Streamed32 || index == EIndex::Static32; }
bool Streamed(EIndex index) { return index != EIndex::Static16 && index != EIndex::Static32; }

class CVertexForm : public IForm {
public:
    // Sizes both streams, then records the vertex layout and element buffer in the vertex array so
    // that Submit need only bind it. For 10000 sprites at 24 bytes in batches of 3000, a frame is
    // 960000 vertex bytes and a ring that is not persistent gets 4 * 288000 = 1152000.
    CVertexForm(const SConfig& config, const SShared& shared, int count)
        : config(config), shared(shared), count(count),
          batchQuads(config.batchQuads > 0 ? std::min(config.batchQuads, count) : count),
          indicesPerQuad(config.index == EIndex::Strip16 ? 5 : 6), indexBytes(Wide(config.index) ? 4 : 2),
          vertexFrameBytes(size_t(count) * 4 * size_t(config.vertexBytes)),
          vertices(GL_ARRAY_BUFFER, RingBytes(vertexFrameBytes, size_t(batchQuads) * 4 * size_t(config.vertexBytes)),
                   config.upload),
          indices(GL_ELEMENT_ARRAY_BUFFER,
                  RingBytes(size_t(count) * size_t(indicesPerQuad) * indexBytes,
                            size_t(batchQuads) * size_t(indicesPerQuad) * indexBytes),
                  config.upload)
    {
        const bool small = config.vertexBytes == 16;
        program = small ? MakeProgram(Shaders::kVertex16, nullptr, Shaders::kFragment)
                        : MakeProgram(Shaders::kVertex24, nullptr, Shaders::kFragment);
        if (!program) return;
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "image"), 0);
        // One location serves both layouts: a vec4 of scale and offset for small vertices, a
        // matrix for wide ones. Submit repeats the choice on vertexBytes, since the uniform call
        // has to match the type.
        transform = glGetUniformLocation(program, small ? "place" : "transform");
        texel = glGetUniformLocation(program, "texel");

        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vertices.Buffer());
        const GLsizei stride = config.vertexBytes;
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        if (small) {
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
            glVertexAttribPointer(2, 2, GL_UNSIGNED_SHORT, GL_FALSE, stride, reinterpret_cast<const void*>(8));
            // A 0xAARRGGBB integer lies in little-endian memory as B, G, R, A; GL_BGRA puts the
            // channels back in order and GL_TRUE scales them to 0..1. The texel coordinates above
            // are not normalised, so 62 reaches the shader as 62.0.
            glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(12));
        } else {
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
            glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(12));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(16));
        }
        FillPattern();
        // The element buffer binding belongs to the vertex array, so it has to be made while vao
        // is bound.
        if (Streamed(config.index)) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Buffer());
        } else {
            glGenBuffers(1, &staticIndices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, staticIndices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pattern.size()), pattern.data(), GL_STATIC_DRAW);
        }
        glBindVertexArray(0);
        client.resize(vertexFrameBytes);
    }

    ~CVertexForm() override
    {
        if (staticIndices) glDeleteBuffers(1, &staticIndices);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (program) glDeleteProgram(program);
    }

    bool Ready() const { return program != 0; }

    // Fills client only; Submit does the upload. client has room for exactly count quads, so the
    // scene must hold that many sprites: more would write past the end, fewer would leave stale
    // quads in the draw.
    void Build(const CScene& scene) override
    {
        if (config.vertexBytes == 16) BuildSmall(scene);
        else BuildWide(scene);
    }

    void Submit() override
    {
        glUseProgram(program);
        glBindVertexArray(vao);
        glBindTexture(GL_TEXTURE_2D, shared.texture);
        if (config.vertexBytes == 16) {
            glUniform4f(transform, kScale[0], kScale[1], kOffset[0], kOffset[1]);
            glUniform2f(texel, 1.0f / kTextureSide, 1.0f / kTextureSide);
        } else {
            float matrix[16];
            OrthoMatrix(matrix);
            glUniformMatrix4fv(transform, 1, GL_FALSE, matrix);
        }
        const bool strip = config.index == EIndex::Strip16;
        if (strip) {
            // Index 0xFFFF now ends a strip, so neighbouring quads are not joined by stray
            // triangles. The switch is context state, hence it is turned off again after the loop.
            glEnable(GL_PRIMITIVE_RESTART);
            glPrimitiveRestartIndex(0xFFFF);
        }
        vertices.BeginFrame();
        indices.BeginFrame();
        draws = 0;
        const size_t stride = size_t(config.vertexBytes);
        // The last batch takes what is left: 10000 sprites at 3000 per batch give three full draws
        // and one of 1000. With no sprites batchQuads is 0, but the loop body does not run.
        for (int first = 0; first < count; first += batchQuads) {
            const int quads = std::min(batchQuads, count - first);
            const size_t vertexAt =
                vertices.Write(client.data() + size_t(first) * 4 * stride, size_t(quads) * 4 * stride);
            const size_t indexCount = size_t(quads) * size_t(indicesPerQuad);
            // Every batch starts its pattern at vertex 0, so one pattern serves them all.
            const size_t indexAt = Streamed(config.index) ? indices.Write(pattern.data(), indexCount * indexBytes) : 0;
            // The base vertex shifts the pattern to where this batch was written, so Write's byte
            // offset must be a multiple of the stride: 288000 / 24 gives vertex 12000. The index
            // range is stated before that shift, and indexAt is a byte offset in the element
            // buffer, not an address.
            glDrawRangeElementsBaseVertex(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, 0, GLuint(quads * 4 - 1),
                                          GLsizei(indexCount), indexBytes == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                          reinterpret_cast<const void*>(indexAt), GLint(vertexAt / stride));
            ++draws;
        }
        vertices.EndFrame();
        indices.EndFrame();
        if (strip) glDisable(GL_PRIMITIVE_RESTART);
    }

    int DrawCalls() const override { return draws; }

private:
    // One draw per frame gets a store of a frame (orphaned every frame); batches get four
    // batches, as in the device; a persistent store is sized for a whole frame.
    size_t RingBytes(size_t frameBytes, size_t batchBytes) const
    {
        if (config.upload == EUpload::Persistent) return frameBytes;
        return config.batchQuads > 0 ? 4 * batchBytes : frameBytes;
    }

    void FillPattern()
    {
        // A shorter last batch uses the front of the same pattern. Static32 draws everything at
        // once and so needs entries for all count quads.
        const int quads = Streamed(config.index) ? batchQuads : (Wide(config.index) ? count : batchQuads);
        pattern.resize(size_t(quads) * size_t(indicesPerQuad) * indexBytes);
        for (int q = 0; q < quads; ++q) {
            for (int k = 0; k < indicesPerQuad; ++k) {
                // Each quad moves the pattern on by four vertices, so strip quad 1 becomes 4, 5,
                // 6, 7, 0xFFFF.
                const uint32_t index = config.index == EIndex::Strip16
                                           ? (k < 4 ? uint32_t(q * 4 + k) : 0xFFFFu)
                                           : uint32_t(q * 4) + Xal::kQuadIndices[k];
                const size_t at = size_t(q) * size_t(indicesPerQuad) + size_t(k);
                if (indexBytes == 4) {
                    std::memcpy(pattern.data() + at * 4, &index, 4);
                } else {
                    const uint16_t narrow = uint16_t(index);
                    std::memcpy(pattern.data() + at * 2, &narrow, 2);
                }
            }
        }
    }

    void BuildWide(const CScene& scene)
    {
        // The stride and attribute offsets set in the constructor rely on this type being 24
        // bytes, with colour at 12 and texture coordinates at 16.
        auto* out = reinterpret_cast<Xal::SVertex*>(client.data());
        constexpr float kTexel = 1.0f / kTextureSide;
        const float side = scene.Side();
        for (const SSprite& s : scene.Sprites()) {
            // This layout carries coordinates already divided by the texture side: u 62 with side
            // 2 gives 0.96875 and 1.0.
            const float u0 = float(s.u) * kTexel, v0 = float(s.v) * kTexel;
            const float u1 = (float(s.u) + side) * kTexel, v1 = (float(s.v) + side) * kTexel;
            // Corners in the order of the quad pattern: top-left, top-right, bottom-left, bottom-right.
            out[0] = {s.x, s.y, 0.0f, s.color, u0, v0};
            out[1] = {s.x + side, s.y, 0.0f, s.color, u1, v0};
            out[2] = {s.x, s.y + side, 0.0f, s.color, u0, v1};
            out[3] = {s.x + side, s.y + side, 0.0f, s.color, u1, v1};
            out += 4;
        }
    }

    void BuildSmall(const CScene& scene)
    {
        auto* out = reinterpret_cast<SVertex16*>(client.data());
        const float side = scene.Side();
        const auto texels = uint16_t(side);
        for (const SSprite& s : scene.Sprites()) {
            // Coordinates stay whole texels and the shader scales them. CScene keeps u + side at
            // or below 64, so the narrowing loses nothing.
            const auto u1 = uint16_t(s.u + texels), v1 = uint16_t(s.v + texels);
            out[0] = {s.x, s.y, s.u, s.v, s.color};
            out[1] = {s.x + side, s.y, u1, s.v, s.color};
            out[2] = {s.x, s.y + side, s.u, v1, s.color};
            out[3] = {s.x + side, s.y + side, u1, v1, s.color};
            out += 4;
        }
    }

    // Members are initialised in declaration order, and the stream sizes are computed from config,
    // the counts and the byte sizes, so those must stay above vertices and indices.
    SConfig config;
    SShared shared;
    int count;
    int batchQuads;
    int indicesPerQuad;
    size_t indexBytes;
    size_t vertexFrameBytes;
    CStream vertices;
    CStream indices;
    GLuint program = 0;
    GLuint vao = 0;
    GLuint staticIndices = 0;
    GLint transform = -1;
    GLint texel = -1;
    int draws = 0;
    std::vector<uint8_t> client;  // the frame's vertices
    std::vector<uint8_t> pattern; // the index pattern of one batch (or of all quads)
};

} // namespace

// Returns null for an unknown name or when the program could not be made, so the caller must test
// the result. Needs a current GL context, as the constructor creates GL objects at once.
std::unique_ptr<IForm> MakeVertexForm(const std::string& name, const SShared& shared, int count)
{
    const auto found = Configs().find(name);
    if (found == Configs().end()) return nullptr;
    auto form = std::make_unique<CVertexForm>(found->second, shared, count);
    if (!form->Ready()) return nullptr;
    return form;
}

} // namespace glpaths
