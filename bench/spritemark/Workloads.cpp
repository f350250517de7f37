/*
 * Builds the three kinds of moving content the benchmark draws, and the files they load. WriteData
 * has to run first, because the sprites, the labels' font and the particle effects refer by name
 * to pages and emitter files it puts under Resources/spritemark. Each workload then hangs one
 * layer under the scene root and fills it in its constructor. Sprites and labels remember a home
 * position and are placed relative to it in Move, while particles leave their motion to the
 * engine's update. A workload must be released while the engine is still alive, since its
 * destructor reaches into the scene tree.
 */
#include "bench/spritemark/Workloads.h"

#include "Engine/render/PngWriter.h"
#include "Engine/scene/Emmiter.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Engine/text/LabelObject.h"
#include "bench/support/AsciiFont.h"

#include <cmath>
#include <fstream>

namespace spritemark {

namespace {

constexpr int kAtlasSide = 64;   // 4 x 4 cells of 16 pixels
constexpr int kGlyphPageSide = 256;
constexpr int kLabelCharacters = 10;

// The objects spread over the logical screen (1024 x 768 around the centre).
Xal::Vector Spot(int i, int count)
{
    // The 4:3 factor makes the grid wider than it is tall, and the lower bound of one keeps the
    // divisions below valid for a count of 0. For 1000 objects the root is about 36.5, so there
    // are 36 columns roughly 27.8 units apart.
    const int columns = std::max(1, int(std::sqrt(double(count) * 4.0 / 3.0)));
    const float dx = 1000.0f / float(columns);
    // The row count is rounded down, so a partly filled last row lands at the far edge: with 1000
    // objects there are 27 full rows, and object 999 sits in row 27 at y = 370.
    const float dy = 740.0f / float(std::max(1, count / columns));
    return {float(i % columns) * dx - 500.0f, float(i / columns) * dy - 370.0f, 0.0f};
}

// A layer under the scene root owning the workload's objects; leaving takes them along.
class CLayerWorkload : public IWorkload {
public:
    explicit CLayerWorkload(Xal::CEngine& engine) : layer(new Xal::CBaseObject("spritemark"))
    {
        engine.scenes.Root().AddChild(layer);
    }
    ~CLayerWorkload() override { layer->Destroy(); }

protected:
    // The pointers to children held by derived classes depend on this layer staying alive; they
    // are not deleted there.
    Xal::CBaseObject* layer;
};

class CSprites : public CLayerWorkload {
public:
    CSprites(Xal::CEngine& engine, int count, float side) : CLayerWorkload(engine)
    {
        for (int i = 0; i < count; ++i) {
            auto* sprite = new Xal::CGraphicsObject("sprite");
            sprite->SetTexture("spritemark/atlas.png");
            // Picks one of the 16 cells, left to right and then by rows, repeating every 16
            // sprites. Sprite 6 gets u = 0.5 and v = 0.25, the third cell of the second row.
            const float u = float(i % 4) * 0.25f, v = float((i / 4) % 4) * 0.25f;
            sprite->SetUVRect({u, v, u + 0.25f, v + 0.25f});
            sprite->SetSize({side, side, 0});
            sprite->SetPosition(Spot(i, count));
            layer->AddChild(sprite);
            sprites.push_back(sprite);
            homes.push_back(Spot(i, count));
        }
    }
    void Move(int frame) override
    {
        for (size_t i = 0; i < sprites.size(); ++i) {
            // Each sprite circles its home at a radius of 8 units, one turn in about 126 frames.
            // Offsetting from the home instead of the current position keeps the motion from
            // drifting, and makes it depend on the frame number alone.
            const float phase = float(frame) * 0.05f + float(i) * 0.01f;
            sprites[i]->SetPosition({homes[i].x + 8.0f * std::sin(phase), homes[i].y + 8.0f * std::cos(phase), 0});
        }
    }
    int Count() const override { return int(sprites.size()); }

private:
    std::vector<Xal::CGraphicsObject*> sprites;
    std::vector<Xal::Vector> homes;
};

class CLabels : public CLayerWorkload {
public:
    CLabels(Xal::CEngine& engine, int count) : CLayerWorkload(engine)
    {
        // The font has to be registered before Get looks it up; the labels then share that one
        // result.
        engine.fonts.Add("spritemark", bench::AsciiFont("spritemark/glyphs.png"));
        const auto font = engine.fonts.Get("spritemark");
        for (int i = 0; i < count; ++i) {
            auto* label = new Xal::CLabelObject("label");
            label->SetPosition(Spot(i, count));
            layer->AddChild(label);
            std::u16string text(kLabelCharacters, u'a');
            // The codes stay within 33 to 126, the printable ASCII characters without the space.
            // Label 1 has 33 + 13 = 46 at c = 2, and since c * 3 stays below 94 the ten characters
            // of a label all differ.
            for (int c = 0; c < kLabelCharacters; ++c) text[size_t(c)] = char16_t(33 + (i * 7 + c * 3) % 94);
            label->SetFont(font, text);
            labels.push_back(label);
            homes.push_back(Spot(i, count));
        }
    }
    void Move(int frame) override
    {
        for (size_t i = 0; i < labels.size(); ++i) {
            const float phase = float(frame) * 0.05f + float(i) * 0.01f;
            labels[i]->SetPosition({homes[i].x + 8.0f * std::sin(phase), homes[i].y, 0});
        }
    }
    int Count() const override { return int(labels.size()); }

private:
    std::vector<Xal::CLabelObject*> labels;
    std::vector<Xal::Vector> homes;
};

// Particles move by themselves: the emitter's own update is the moving.
class CParticles : public CLayerWorkload {
public:
    CParticles(Xal::CEngine& engine, int count) : CLayerWorkload(engine)
    {
        effect = new Xal::CParticleObject("particles");
        layer->AddChild(effect);
        // The name must match a file WriteData wrote, so count has to be one of the particleCounts
        // given to it.
        effect->Init("spritemark/particles_" + std::to_string(count) + ".xml", true, 0);
    }
    void Move(int) override {}
    // Reports 0 when the effect has no emitter, which callers must allow for before dividing by
    // it.
    int Count() const override { return effect->GetEmitter() ? effect->GetEmitter()->ActiveCount() : 0; }

private:
    Xal::CParticleObject* effect;
};

bool WritePage(const std::filesystem::path& path, int side, int cell)
{
    std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = pixels.data() + (size_t(y) * size_t(side) + size_t(x)) * 4;
            // The tone runs from 0 to 7, which keeps the channels below within a byte: red 80 to
            // 220, green 200 down to 95, blue 60 to 130. With cells of 16, pixel (20, 5) has tone
            // 5 and becomes 180, 125, 110.
            const int tone = ((x / cell) * 5 + (y / cell) * 3) % 8;
            p[0] = uint8_t(80 + tone * 20);
            p[1] = uint8_t(200 - tone * 15);
            p[2] = uint8_t(60 + tone * 10);
            p[3] = 255;
        }
    return Xal::WritePng(path.string(), pixels.data(), side, side);
}

} // namespace

bool WriteData(const std::filesystem::path& folder, const std::vector<int>& particleCounts, float side)
{
    const std::filesystem::path data = folder / "Resources/spritemark";
    std::error_code error;
    // The error code overload reports failure without throwing, and a folder that already exists
    // is not an error.
    std::filesystem::create_directories(data, error);
    if (!WritePage(data / "atlas.png", kAtlasSide, 16) || !WritePage(data / "glyphs.png", kGlyphPageSide, 10))
        return false;
    // The count sets the file name, the pool size and the emission rate together. Smallest and
    // largest size are both side, so the particles don't vary in size.
    for (int count : particleCounts) {
        // Every particle lives for the whole run, so the pool stays full once it filled.
        std::ofstream(data / ("particles_" + std::to_string(count) + ".xml"))
            << "<emitter count=\"" << count << "\" id=\"mark\">"
            << R"(<velocity velocity="-5" max_velocity="5"/><angle angle="0" max_angle="360"/>
            <size sizex=")" << side << R"(" sizey=")" << side << R"(" sizez="1" maxsizex=")" << side
            << R"(" maxsizey=")" << side << R"(" maxsizez="1"/>
            <color><start a="255" r="255" g="200" b="100"/><mid a="220" r="255" g="120" b="40"/><end a="200" r="200" g="40" b="0"/></color>
            <life_time time="100000" max_time="100000"/><angular_velocity velocity="-1" max_velocity="1"/>
            <speed speed="1" max_speed="3"/><emission_rate rate=")"
            << count << R"("/><zone type="rectangle" p1="900" p2="700"/></emitter>)";
    }
    return !error;
}

std::unique_ptr<IWorkload> MakeSprites(Xal::CEngine& engine, int count, float side)
{
    return std::make_unique<CSprites>(engine, count, side);
}

std::unique_ptr<IWorkload> MakeLabels(Xal::CEngine& engine, int count)
{
    return std::make_unique<CLabels>(engine, count);
}

// There is no side parameter because the particle size is already fixed in the emitter file.
std::unique_ptr<IWorkload> MakeParticles(Xal::CEngine& engine, int count)
{
    return std::make_unique<CParticles>(engine, count);
}

} // namespace spritemark
