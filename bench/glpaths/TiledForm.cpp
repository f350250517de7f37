// The sprites sorted into 8x8-pixel screen tiles on the CPU and drawn by one screen-sized
// quad whose fragment shader blends, in order, the sprites of its tile: the driver sees two
// triangles a frame instead of two per sprite, and the per-sprite work moves to the
// rasteriser's threads. Colour leaves the shader premultiplied with the remaining
// transparency in alpha, so that blending (one, source alpha) lays it over what is below.
#include "bench/glpaths/Forms.h"
#include "bench/glpaths/TileBins.h"

#include <cstring>

namespace glpaths {

namespace {

constexpr int kTile = 8;
constexpr int kTilesX = kWidth / kTile;
constexpr int kTilesY = kHeight / kTile;
constexpr int kTiles = kTilesX * kTilesY;
// The fragment shader spells these out.
static_assert(kTile == 8 && kTilesX == 128 && kHeight == 768, "the shader's tile constants");

const char* const kVertex = R"(#version 330 core
void main()
{
    gl_Position = vec4(float(gl_VertexID & 1) * 4.0 - 1.0, float(gl_VertexID >> 1) * 4.0 - 1.0, 0.0, 1.0);
}
)";

// Each blend rounds to the framebuffer's 8 bits as the fixed-function blend does, so the
// picture is the one the quads would give over black.
const char* const kFragment = R"(#version 330 core
uniform usamplerBuffer records;
uniform usamplerBuffer tiles;
uniform sampler2D image;
uniform vec2 texel;
uniform float side;
out vec4 fragColor;
vec3 Round8(vec3 value) { return floor(value * 255.0 + 0.5) / 255.0; }
float Round8(float value) { return floor(value * 255.0 + 0.5) / 255.0; }
void main()
{
    vec2 p = vec2(gl_FragCoord.x, 768.0 - gl_FragCoord.y);
    ivec2 tile = ivec2(p) / 8;
    int t = tile.y * 128 + tile.x;
    int begin = int(texelFetch(tiles, t).x);
    int end = int(texelFetch(tiles, t + 1).x);
    vec3 color = vec3(0.0);
    float through = 1.0;
    for (int i = begin; i < end; ++i) {
        uvec4 r = texelFetch(records, int(texelFetch(tiles, i).x));
        vec2 d = p - uintBitsToFloat(r.xy);
        // The rasteriser's edge rule for these quads: left and bottom edges in, right and top out.
        if (d.x < 0.0 || d.x >= side || d.y <= 0.0 || d.y > side) continue;
        vec4 tint = vec4(uvec4((r.w >> 16) & 255u, (r.w >> 8) & 255u, r.w & 255u, r.w >> 24)) / 255.0;
        vec4 s = texture(image, (vec2(r.z & 0xFFFFu, r.z >> 16) + d) * texel) * tint;
        float a = Round8(s.a);
        color = Round8(Round8(s.rgb) * a) + Round8(color * (1.0 - a));
        through *= 1.0 - a;
    }
    fragColor = vec4(color, through);
}
)";

struct SRecord {
    float x, y;
    uint32_t uv; // u | v << 16, texels
    uint32_t color;
};
static_assert(sizeof(SRecord) == 16, "a record is one RGBA32UI texel");

class CTiledForm : public IForm {
public:
    CTiledForm(const SShared& shared, int count)
        : shared(shared), count(count), records(GL_TEXTURE_BUFFER, size_t(count) * sizeof(SRecord), EUpload::RingMap),
          // Tile starts, then the lists; a sprite is in at most four tiles.
          lists(GL_TEXTURE_BUFFER, (size_t(kTiles) + 1 + size_t(count) * 4) * 4, EUpload::RingMap),
          client(size_t(count))
    {
        program = MakeProgram(kVertex, nullptr, kFragment);
        if (!program) return;
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "image"), 0);
        glUniform1i(glGetUniformLocation(program, "records"), 1);
        glUniform1i(glGetUniformLocation(program, "tiles"), 2);
        glUniform2f(glGetUniformLocation(program, "texel"), 1.0f / kTextureSide, 1.0f / kTextureSide);
        sideLocation = glGetUniformLocation(program, "side");
        glGenVertexArrays(1, &vao);
        glGenTextures(2, views);
        records.Write(client.data(), client.size() * sizeof(SRecord));
        bins.Sort();
        lists.Write(bins.Data().data(), bins.Used() * 4);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_BUFFER, views[0]);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32UI, records.Buffer());
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_BUFFER, views[1]);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_R32UI, lists.Buffer());
        glActiveTexture(GL_TEXTURE0);
    }

    ~CTiledForm() override
    {
        if (views[0]) glDeleteTextures(2, views);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (program) glDeleteProgram(program);
    }

    bool Ready() const { return program != 0; }

    void Build(const CScene& scene) override
    {
        side = scene.Side();
        SRecord* out = client.data();
        for (const SSprite& s : scene.Sprites()) *out++ = {s.x, s.y, uint32_t(s.u) | uint32_t(s.v) << 16, s.color};
    }

    void Submit() override
    {
        bins.Clear();
        for (size_t i = 0; i < client.size(); ++i) bins.Add(uint32_t(i), client[i].x, client[i].y, side);
        bins.Sort();
        glUseProgram(program);
        glBindVertexArray(vao);
        glBindTexture(GL_TEXTURE_2D, shared.texture);
        glUniform1f(sideLocation, side);
        records.Restart();
        records.Write(client.data(), client.size() * sizeof(SRecord));
        lists.Restart();
        lists.Write(bins.Data().data(), bins.Used() * 4);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_BUFFER, views[0]);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_BUFFER, views[1]);
        glActiveTexture(GL_TEXTURE0);
        glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }

    int DrawCalls() const override { return 1; }

private:
    SShared shared;
    int count;
    CStream records;
    CStream lists;
    std::vector<SRecord> client;
    CTileBins bins{kWidth, kHeight, kTile};
    GLuint program = 0;
    GLuint vao = 0;
    GLuint views[2] = {};
    GLint sideLocation = -1;
    float side = 2.0f;
};

} // namespace

std::unique_ptr<IForm> MakeTiledForm(const SShared& shared, int count)
{
    auto form = std::make_unique<CTiledForm>(shared, count);
    if (!form->Ready()) return nullptr;
    return form;
}

} // namespace glpaths
