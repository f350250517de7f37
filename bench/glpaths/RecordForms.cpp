// Forms that send one record per sprite and make the corners on the device.
#include "bench/glpaths/Forms.h"
#include "bench/glpaths/Shaders.h"

#include <cstddef>
#include <cstring>

namespace glpaths {

namespace {

// Its layout is a contract with RecordAttributes and the RGBA32UI view: 16 bytes of place and
// size, rotation at 16, color at 20 and texels from 24. Moving a field changes what a buffer
// texture reader finds in each texel.
struct SRecord {
    float x, y, width, height;
    float rotation;
    uint32_t color;
    uint16_t u0, v0, u1, v1; // texels
};
static_assert(sizeof(SRecord) == 32, "a sprite record is 32 bytes, two RGBA32UI texels");

// PointAttributes gives the offsets of this layout as plain numbers, 8 for u and 12 for color, so
// the two must change together.
struct SPointRecord {
    float x, y;
    uint16_t u, v;
    uint32_t color;
};
static_assert(sizeof(SPointRecord) == 16, "a point record is 16 bytes");

enum class EKind {
    Instanced,
    InstancedPersistent,
    BufferTexture6,
    BufferTexture4,
    GeometryShader,
    PointSize,
    PointSizePersistent,
};

bool Points(EKind kind) { return kind == EKind::PointSize || kind == EKind::PointSizePersistent; }
bool Persistent(EKind kind) { return kind == EKind::InstancedPersistent || kind == EKind::PointSizePersistent; }

GLuint MakeKindProgram(EKind kind)
{
    switch (kind) {
    case EKind::Instanced:
    case EKind::InstancedPersistent: return MakeProgram(Shaders::kVertexInstanced, nullptr, Shaders::kFragment);
    case EKind::BufferTexture6:
    case EKind::BufferTexture4: {
        // GLSL wants the version line before anything else, so the define goes after it and the
        // shared body is added last.
        const std::string source = std::string("#version 330 core\n#define PER_SPRITE ") +
                                   (kind == EKind::BufferTexture6 ? "6" : "4") + "\n" +
                                   Shaders::kVertexBufferTextureBody;
        return MakeProgram(source.c_str(), nullptr, Shaders::kFragment);
    }
    case EKind::GeometryShader:
        return MakeProgram(Shaders::kVertexPassRecord, Shaders::kGeometryQuad, Shaders::kFragment);
    case EKind::PointSize:
    case EKind::PointSizePersistent: return MakeProgram(Shaders::kVertexPoint, nullptr, Shaders::kFragmentPoint);
    }
    return 0;
}

// Also tells the other methods whether records are read through a buffer texture or as vertex
// attributes.
GLenum StreamTarget(EKind kind)
{
    return kind == EKind::BufferTexture6 || kind == EKind::BufferTexture4 ? GL_TEXTURE_BUFFER : GL_ARRAY_BUFFER;
}

size_t RecordBytes(EKind kind) { return Points(kind) ? sizeof(SPointRecord) : sizeof(SRecord); }

// Build fills client with one record per sprite, and Submit uploads all of it and draws count
// sprites. The GL objects belong to the form, except the shared texture, so a context must be
// current from construction to destruction.
class CRecordForm : public IForm {
public:
    // Members are initialised in the order they are declared: frameBytes must stay ahead of
    // records and client, which are sized from it.
    CRecordForm(EKind kind, const SShared& shared, int count)
        : kind(kind), shared(shared), count(count), frameBytes(size_t(count) * RecordBytes(kind)),
          // A store of one frame is orphaned every frame; persistent thirds are a frame each.
          records(StreamTarget(kind), frameBytes,
                  Persistent(kind) ? EUpload::Persistent : EUpload::RingMap),
          client(frameBytes)
    {
        program = MakeKindProgram(kind);
        // Leaves the other handles at 0, which the destructor skips; Ready then reports false and
        // the factory drops the form.
        if (!program) return;
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "image"), 0);
        // A uniform the program does not use gives -1, and setting location -1 does nothing, so
        // Submit can set place and texel for every kind.
        place = glGetUniformLocation(program, "place");
        texel = glGetUniformLocation(program, "texel");
        sideLocation = glGetUniformLocation(program, "side");
        glGenVertexArrays(1, &vao);
        // The vertex array must be bound during the set-up below, as it records the attribute
        // pointers and the index buffer.
        glBindVertexArray(vao);
        if (StreamTarget(kind) == GL_TEXTURE_BUFFER) MakeBufferTexture();
        else if (Points(kind)) PointAttributes();
        else RecordAttributes(kind == EKind::GeometryShader ? 0 : 1);
        glBindVertexArray(0);
    }

    ~CRecordForm() override
    {
        if (bufferTexture) glDeleteTextures(1, &bufferTexture);
        if (staticIndices) glDeleteBuffers(1, &staticIndices);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (program) glDeleteProgram(program);
    }

    bool Ready() const { return program != 0; }

    // The scene must not hold more than count sprites, as the loops write without a bound. With
    // fewer, the records left from before are still drawn, because Submit always sends and draws
    // count.
    void Build(const CScene& scene) override
    {
        side = scene.Side();
        if (Points(kind)) {
            auto* out = reinterpret_cast<SPointRecord*>(client.data());
            for (const SSprite& s : scene.Sprites()) *out++ = {s.x, s.y, s.u, s.v, s.color};
            return;
        }
        // The far corner is counted in whole texels: a sprite at u 64 with side 32 gets u1 96, and
        // a fractional side is cut down.
        const auto texels = uint16_t(side);
        auto* out = reinterpret_cast<SRecord*>(client.data());
        for (const SSprite& s : scene.Sprites()) {
            const auto u1 = uint16_t(s.u + texels), v1 = uint16_t(s.v + texels);
            *out++ = {s.x, s.y, side, side, 0.0f, s.color, s.u, s.v, u1, v1};
        }
    }

    void Submit() override
    {
        glUseProgram(program);
        glBindVertexArray(vao);
        glBindTexture(GL_TEXTURE_2D, shared.texture);
        glUniform4f(place, kScale[0], kScale[1], kOffset[0], kOffset[1]);
        glUniform2f(texel, 1.0f / kTextureSide, 1.0f / kTextureSide);
        // Must come before Write: it picks the third to fill and waits until the device has
        // finished with it.
        records.BeginFrame();
        // A buffer texture is read from its start, so the data has to land at offset 0.
        if (StreamTarget(kind) == GL_TEXTURE_BUFFER) records.Restart();
        // Without persistent mapping a frame fills the whole store, so each one is orphaned and at
        // is 0; those kinds can draw from the first record.
        const size_t at = records.Write(client.data(), frameBytes);
        switch (kind) {
        case EKind::Instanced: glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count); break;
        case EKind::InstancedPersistent:
            // The base instance moves the per-instance attributes to this frame's third: with 1000
            // sprites the third at byte 64000 starts at instance 2000.
            glDrawArraysInstancedBaseInstance(GL_TRIANGLE_STRIP, 0, 4, count, GLuint(at / sizeof(SRecord)));
            break;
        case EKind::BufferTexture6:
        case EKind::BufferTexture4:
            // The records sit on unit 1 beside the image on unit 0. Unit 0 is made active again
            // because the texture bind at the top of Submit relies on it.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_BUFFER, bufferTexture);
            glActiveTexture(GL_TEXTURE0);
            if (kind == EKind::BufferTexture6) glDrawArrays(GL_TRIANGLES, 0, count * 6);
            else glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, nullptr);
            break;
        case EKind::GeometryShader: glDrawArrays(GL_POINTS, 0, count); break;
        case EKind::PointSize:
        case EKind::PointSizePersistent:
            // Lets the shader set the point size; it is switched off after the draw so that the
            // setting does not reach other forms.
            glEnable(GL_PROGRAM_POINT_SIZE);
            glUniform1f(sideLocation, side);
            // The offset becomes a first vertex: with 1000 points of 16 bytes, the third at byte
            // 16000 starts at vertex 1000.
            glDrawArrays(GL_POINTS, GLint(at / sizeof(SPointRecord)), count);
            glDisable(GL_PROGRAM_POINT_SIZE);
            break;
        }
        // Has to follow the draw, or the fence could signal while the device still reads this
        // third.
        records.EndFrame();
    }

    int DrawCalls() const override { return 1; }

private:
    // Divisor 1 steps one record per instance, so all four strip corners see the same sprite;
    // divisor 0 steps one record per vertex, which suits one point per sprite.
    void RecordAttributes(GLuint divisor)
    {
        glBindBuffer(GL_ARRAY_BUFFER, records.Buffer());
        constexpr GLsizei kStride = sizeof(SRecord);
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, divisor);
        }
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offsetof(SRecord, x)));
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offsetof(SRecord, rotation)));
        // GL_BGRA reads the bytes in the order blue, green, red, alpha, which is how 0xAARRGGBB
        // lies in little-endian memory; GL accepts it for bytes only when they are normalised.
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                              reinterpret_cast<const void*>(offsetof(SRecord, color)));
        // Not normalised, so the shader receives texel counts rather than fractions of 65535.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offsetof(SRecord, u0)));
    }

    void PointAttributes()
    {
        glBindBuffer(GL_ARRAY_BUFFER, records.Buffer());
        constexpr GLsizei kStride = sizeof(SPointRecord);
        for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(0));
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<const void*>(12));
        glVertexAttribPointer(2, 2, GL_UNSIGNED_SHORT, GL_FALSE, kStride, reinterpret_cast<const void*>(8));
    }

    void MakeBufferTexture()
    {
        glUniform1i(glGetUniformLocation(program, "records"), 1);
        glGenTextures(1, &bufferTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_BUFFER, bufferTexture);
        // The store is orphaned every frame; the view follows the buffer object, not the store.
        records.Write(client.data(), frameBytes);
        // A texel of this format is 16 bytes, so the record of sprite i begins at texel 2 * i.
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32UI, records.Buffer());
        glActiveTexture(GL_TEXTURE0);
        if (kind != EKind::BufferTexture4) return;
        std::vector<uint32_t> pattern(size_t(count) * 6);
        constexpr uint32_t kQuad[6] = {0, 1, 2, 3, 2, 1};
        // Each sprite owns four vertex numbers, and its two triangles share corners 1 and 2:
        // sprite 1 gets 4, 5, 6, 7, 6, 5.
        for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = uint32_t(i / 6) * 4 + kQuad[i % 6];
        glGenBuffers(1, &staticIndices);
        // This binding is stored in the bound vertex array, so Submit needs only the array to find
        // the indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, staticIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pattern.size() * 4), pattern.data(), GL_STATIC_DRAW);
    }

    EKind kind;
    SShared shared;
    int count;
    size_t frameBytes;
    CStream records;
    std::vector<uint8_t> client;
    GLuint program = 0;
    GLuint vao = 0;
    GLuint bufferTexture = 0;
    GLuint staticIndices = 0;
    GLint place = -1;
    GLint texel = -1;
    GLint sideLocation = -1;
    // Replaced by the scene's side in each Build, so Build has to run before Submit.
    float side = 2.0f;
};

} // namespace

std::unique_ptr<IForm> MakeRecordForm(const std::string& name, const SShared& shared, int count)
{
    EKind kind;
    if (name == "d_instanced") kind = EKind::Instanced;
    else if (name == "d_instanced_persistent") kind = EKind::InstancedPersistent;
    else if (name == "e_tbo_6") kind = EKind::BufferTexture6;
    else if (name == "e_tbo_4_indexed") kind = EKind::BufferTexture4;
    else if (name == "f_points_gs") kind = EKind::GeometryShader;
    else if (name == "g_point_size") kind = EKind::PointSize;
    else if (name == "g_point_size_persistent") kind = EKind::PointSizePersistent;
    else return nullptr;
    // A program that fails to build gives null, just as an unknown name does.
    auto form = std::make_unique<CRecordForm>(kind, shared, count);
    if (!form->Ready()) return nullptr;
    return form;
}

} // namespace glpaths
