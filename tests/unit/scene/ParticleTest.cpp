/*
 * Runs particle effects from their XML text to the quads handed to the graphics device, on a
 * headless engine with a clock the tests move by hand. Make writes a description into the engine's
 * data folder and attaches an effect that reads it, Tick then drives the scene tree, and the
 * checks look straight into the emitter's pool. Tests of a lone particle skip the tree and call
 * Spawn and Update themselves. Effects built in a loop that ticks are destroyed and swept before
 * the next one, so cases do not mix.
 */
#include "Engine/core/SineTable.h"
#include "Engine/render/TextureResource.h"
#include "Engine/scene/Emmiter.h"
#include "Engine/scene/ParticleObject.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using Xal::CEmmiter;
using Xal::CParticle;
using Xal::CParticleObject;
using Xal::FloatColor;

// Tests make variants by finding exact pieces of this text, such as rate="4" (8 characters) or
// p1="0" p2="10" (14), and replacing that many characters. Respelling an attribute here makes the
// find fail, and replace then throws. The ten second life also matters, because no particle may
// die during the short runs that count them.
constexpr const char* kSparks = R"(<emitter texture="images/dot.png" count="10" id="sparks">
  <velocity velocity="-5" max_velocity="5"/>
  <angle angle="0" max_angle="360"/>
  <size sizex="8" sizey="12" sizez="0" maxsizex="10" maxsizey="16" maxsizez="2"/>
  <color><start a="255" r="255" g="230" b="120"/><mid a="200" r="255" g="200" b="80"/><end a="0" r="255" g="120" b="0"/></color>
  <life_time time="10" max_time="10"/>
  <angular_velocity velocity="0" max_velocity="0"/>
  <speed speed="40" max_speed="120"/>
  <emission_rate rate="4"/>
  <additive additive="true"/>
  <zone type="circle" p1="0" p2="10"/>
</emitter>)";

// Compared as one exact string, so the order of the lines is part of what is checked.
const char* const kMissingLines =
    "Info: velocity param is not exist\nInfo: angle param is not exist\nInfo: size param is not exist\n"
    "Info: color param is not exist\nInfo: life_time param is not exist\nInfo: angular_velocity param is not exist\n"
    "Info: speed param is not exist\nInfo: emission_rate param is not exist\nInfo: additive param is not exist\n"
    "Info: zone param is not exist\n";

class Particles : public testing::Test, protected testsupport::SceneFixture {
protected:
    // The 8 by 8 size is what the description test expects back as the pool texture's width.
    Particles() { WriteImage("images/dot.png", 8, 8, 0xFFFFFFFFu); }
    // Runs once, before the first test of the suite, so the table is also filled for tests that
    // build a CParticle without any emitter.
    static void SetUpTestSuite() { Xal::SineTable::Fill(); }

    // The effect joins the root scene before Init reads its file. The returned pointer belongs to
    // the tree, so tests get rid of an effect with Destroy and a following Tick, not with delete.
    CParticleObject* Make(const std::string& description, bool play = false, float seconds = 0.0f)
    {
        // A new name each time: the resource manager keeps documents it has read.
        const std::string path = "xml/effects/test_" + std::to_string(made++) + ".xml";
        // The file has to be on disk before Init, which reads it at once.
        WriteText(path, description);
        auto* effect = new CParticleObject("effect");
        engine->scenes.Root().AddChild(effect);
        effect->Init(path, play, seconds);
        return effect;
    }
    // One tree update of the given frame time, without drawing.
    void Tick(uint32_t ms)
    {
        // The clock moves first, because the update takes its frame time from it.
        clock->Advance(ms);
        engine->Update();
    }
    // Numbers the files within one test: test_0.xml, test_1.xml and so on.
    int made = 0;
};

TEST_F(Particles, DescriptionFillsEveryParameter)
{
    CParticleObject* effect = Make(kSparks);
    CEmmiter& e = *effect->GetEmitter();
    EXPECT_EQ(e.GetId(), "sparks");
    EXPECT_EQ(e.GetParent(), effect);
    EXPECT_EQ(e.count, 10);
    EXPECT_EQ(e.particles.size(), 10u);
    EXPECT_EQ(e.PoolTexture()->width, 8);
    // Angles are written in degrees and held in radians, so max_angle="360" must arrive as about
    // 6.2832.
    const float degrees = 3.1415927f / 180.0f;
    // For a circle zone p1 and p2 become the inner and outer radius, here 0 and 10.
    const std::pair<float, float> ranges[] = {{e.velocityMin, -5},  {e.velocityMax, 5},        {e.angleMin, 0},
                                              {e.angleMax, 360 * degrees}, {e.sizeMin.x, 8}, {e.sizeMax.y, 16},
                                              {e.sizeMax.z, 2},     {e.lifeMin, 10},          {e.speedMin, 40},
                                              {e.speedMax, 120},    {e.ringMin, 0},           {e.ringMax, 10}};
    for (const auto& [value, expected] : ranges) EXPECT_FLOAT_EQ(value, expected);
    EXPECT_FLOAT_EQ(e.startColor.b, 120);
    EXPECT_FLOAT_EQ(e.midColor.a, 200);
    EXPECT_FLOAT_EQ(e.endColor.g, 120);
    EXPECT_EQ(e.rate, 4);
    EXPECT_TRUE(e.additive);
    EXPECT_EQ(e.zoneType, Xal::ZoneRing);
    // Make passes play as false by default, and reading a description does not start the emitter.
    EXPECT_TRUE(e.stopped);
}

TEST_F(Particles, MissingElementsAreReportedInOrderAndKeepDefaults)
{
    // Capturing starts before Make, since the lines are printed while Init reads the file.
    testing::internal::CaptureStdout();
    CParticleObject* effect = Make(R"(<emitter texture="images/dot.png" count="3" id="bare"><color/></emitter>)");
    const std::string lines = testing::internal::GetCapturedStdout();
    std::string expected = kMissingLines;
    // The colour element is present though empty, so its line must not appear. The 31 characters
    // are the 30 of the text and its line break.
    expected.erase(expected.find("Info: color param is not exist\n"), 31);
    EXPECT_EQ(lines, expected);
    const CEmmiter& e = *effect->GetEmitter();
    // A present colour element without its children gives zeros; the rest keep defaults.
    EXPECT_FLOAT_EQ(e.startColor.a, 0);
    EXPECT_FLOAT_EQ(e.endColor.r, 0);
    // An absent additive element leaves blending additive, while an element with the value "no"
    // turns it off, as the nonsense values test shows.
    EXPECT_TRUE(e.additive);
    EXPECT_EQ(e.zoneType, Xal::ZonePoint);
    EXPECT_EQ(e.rate, 0);

    testing::internal::CaptureStdout();
    auto* missing = new CParticleObject("missing");
    engine->scenes.Root().AddChild(missing);
    // A file that cannot be found still leaves a usable emitter: the error comes first, then the
    // same ten lines as for an empty description, and the pool has no particles.
    missing->Init("xml/effects/none.xml", true, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("Info: Error: no such file - xml/effects/none.xml\n") + kMissingLines);
    EXPECT_EQ(missing->GetEmitter()->count, 0);
    // Playing with an empty pool must survive both an update and a draw, so this uses Frame, not
    // Tick.
    Frame(16);
    EXPECT_EQ(missing->GetEmitter()->ActiveCount(), 0);
}

// Each description holds one bad or borderline value. A range is dropped as a pair: time="-3"
// max_time="2" leaves both ends at 0, although 2 alone would be valid. The rectangle case is a
// good value for contrast, with 50 by 20 held as half sizes 25 and 10.
TEST_F(Particles, NonsenseValuesKeepTheirDefaults)
{
    const struct {
        const char* description;
        std::function<void(const CEmmiter&)> check;
    } cases[] = {
        {R"(<emitter count="-4"/>)", [](const CEmmiter& e) { EXPECT_EQ(e.count, 0); }},
        {R"(<emitter count="2000000000"/>)", [](const CEmmiter& e) { EXPECT_EQ(e.count, 0); }},
        {R"(<emitter count="many"/>)", [](const CEmmiter& e) { EXPECT_EQ(e.count, 0); }},
        {R"(<emitter><speed speed="nan" max_speed="inf"/></emitter>)",
         [](const CEmmiter& e) { EXPECT_EQ(e.speedMin, 0); EXPECT_EQ(e.speedMax, 0); }},
        {R"(<emitter><life_time time="-3" max_time="2"/></emitter>)",
         [](const CEmmiter& e) { EXPECT_EQ(e.lifeMin, 0); EXPECT_EQ(e.lifeMax, 0); }},
        {R"(<emitter><color><start a="300" r="-1" g="12" b="x"/></color></emitter>)",
         [](const CEmmiter& e) {
             // The four channels are judged one by one: 300 and -1 lie outside the range and both
             // end as 255, 12 passes through, and the text "x" ends as 0.
             EXPECT_EQ(e.startColor.a, 255); EXPECT_EQ(e.startColor.r, 255); EXPECT_EQ(e.startColor.g, 12);
             EXPECT_EQ(e.startColor.b, 0);
         }},
        {R"(<emitter><emission_rate rate="-7"/></emitter>)", [](const CEmmiter& e) { EXPECT_EQ(e.rate, 0); }},
        {R"(<emitter><zone type="triangle" p1="5" p2="6"/></emitter>)",
         [](const CEmmiter& e) { EXPECT_EQ(e.zoneType, 0); EXPECT_EQ(e.ringMax, 0); EXPECT_EQ(e.halfWidth, 0); }},
        {R"(<emitter><zone type="rectangle" p1="50" p2="20"/></emitter>)",
         [](const CEmmiter& e) { EXPECT_EQ(e.zoneType, 2); EXPECT_EQ(e.halfWidth, 25); EXPECT_EQ(e.halfHeight, 10); }},
        {R"(<emitter><additive additive="no"/></emitter>)", [](const CEmmiter& e) { EXPECT_FALSE(e.additive); }},
    };
    // These short descriptions lack most elements, so the capture keeps their many info lines out
    // of the test output.
    testing::internal::CaptureStdout();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        c.check(*Make(c.description)->GetEmitter());
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(Particles, RandomDrawsSpanTheRangeWithBothEnds)
{
    // Seeding twice with the same number makes ParticleRandom see the very draw that r was taken
    // from, so the expected value can be worked out by hand.
    std::srand(99);
    const int r = std::rand() % 32768;
    std::srand(99);
    // The remainder runs from 0 to 32767 and is divided by 32767, not 32768, so the largest draw
    // gives exactly 20 and the upper end can be reached.
    EXPECT_FLOAT_EQ(Xal::ParticleRandom(10, 20), 10 + 10 * float(r) / 32767.0f);
    float low = 1e9f, high = -1e9f;
    // There are 32768 possible draws, so 400000 tries hit each value about 12 times on average,
    // enough to expect both ends. With the limits 5 and 1, draw 0 gives 5 and draw 32767 gives 1.
    for (int i = 0; i < 400000; ++i) {
        const float v = Xal::ParticleRandom(5, 1); // backwards works the other way round
        low = std::min(low, v), high = std::max(high, v);
    }
    EXPECT_FLOAT_EQ(low, 1);
    EXPECT_FLOAT_EQ(high, 5);
}

// How many particles live after each 40 ms frame, for ways of starting an emitter.
TEST_F(Particles, EmissionFollowsPlayStopShootAndThePool)
{
    // The act of a case runs just before the tick of its frame, counted from 0, and the length of
    // alive sets how many frames run. In the timed case 0.1 seconds cover two frames of 40 ms; the
    // third reaches 0.12 and emits nothing, hence 1, 2, 2. Shooting the rate while playing adds 4
    // to the 4 the tick emits, so the first frame ends with 8.
    const struct {
        const char* name;
        const char* rate;
        bool play;
        std::function<void(CParticleObject&, int frame)> act;
        std::vector<int> alive;
    } cases[] = {
        {"pool of 10 at 4 a frame", "4", true, nullptr, {4, 8, 10, 10}},
        {"stopped emits nothing", "4", false, nullptr, {0, 0, 0}},
        {"shoot while stopped", "4", false,
         [](CParticleObject& p, int frame) {
             // A shot with a count works on a stopped emitter, so five particles appear at once.
             if (frame == 1) p.Shoot(5);
             // A count of -1 means the emitter's own rate, which adds nothing while it is stopped,
             // so the number stays at 5.
             if (frame == 2) p.Shoot(-1);
         },
         {0, 5, 5, 5}},
        {"shoot the rate while playing", "4", true, [](CParticleObject& p, int frame) { if (frame == 0) p.Shoot(-1); },
         {8, 10, 10}},
        {"timed play stops by itself", "1", false, [](CParticleObject& p, int frame) { if (frame == 0) p.Play(0.1f); },
         {1, 2, 2, 2, 2}},
        {"play until stopped", "1", false,
         [](CParticleObject& p, int frame) {
             // Zero seconds means no time limit, so one particle is added in each frame until
             // Stop.
             if (frame == 0) p.Play(0);
             // Stop ends emission but leaves living particles alone, so the count stays at 4.
             if (frame == 4) p.Stop();
         },
         {1, 2, 3, 4, 4, 4}},
        {"rate 0 still fills the first free slot", "0", true, nullptr, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kSparks;
        text.replace(text.find(R"(rate="4")"), 8, std::string("rate=\"") + c.rate + "\"");
        CParticleObject* effect = Make(text, c.play);
        std::vector<int> alive;
        for (int frame = 0; frame < int(c.alive.size()); ++frame) {
            if (c.act) c.act(*effect, frame);
            Tick(40); // the tree pass emits the frame's rate while the emitter plays
            alive.push_back(effect->GetEmitter()->ActiveCount());
        }
        EXPECT_EQ(alive, c.alive);
        // Destroy leaves the removal to a later update, so one more tick clears the effect before
        // the next case builds its own.
        effect->Destroy();
        Tick(16);
    }
}

TEST_F(Particles, ColourAndSizeMoveInTwoStages)
{
    CParticle particle;
    Xal::Transform space;
    // The particle has no emitter here, so a default transform serves as its parent space.
    particle.transform.parent = &space;
    // The size vector is not a box but three sizes over time: 10 at birth, 20 at half life and 0
    // at death. The colours follow the same stages, from red through green to a fully transparent
    // blue.
    particle.Spawn(2.0f, FloatColor(255, 255, 0, 0), FloatColor(255, 0, 255, 0), FloatColor(0, 0, 0, 255), 0.0f, 0.0f,
                   0.0f, Xal::Vector(10, 20, 0), 0.0f);
    // The life is 2 seconds, so each step is a quarter of it. After the first, the particle is
    // halfway through stage one: size 10 + (20 - 10) / 2 = 15 and red 255 / 2, about 128. After
    // the third it is halfway through stage two: size 20 / 2 = 10 and alpha about 127. Channels
    // may be off by 1 because of rounding.
    const struct {
        float step;
        Xal::Color color;
        float size;
        bool active;
    } stages[] = {
        {0.5f, Xal::Color(255, 128, 127, 0), 15, true}, // a quarter of the life
        {0.5f, Xal::Color(255, 0, 255, 0), 20, true},   // half life: pure green at the largest size
        {0.5f, Xal::Color(127, 0, 127, 127), 10, true},
        {0.5f, Xal::Color(0, 0, 0, 255), 0, false},     // death: transparent and gone
    };
    for (const auto& stage : stages) {
        particle.Update(stage.step);
        EXPECT_NEAR(particle.color.A(), stage.color.A(), 1);
        EXPECT_NEAR(particle.color.R(), stage.color.R(), 1);
        EXPECT_NEAR(particle.color.G(), stage.color.G(), 1);
        EXPECT_NEAR(particle.color.B(), stage.color.B(), 1);
        EXPECT_FLOAT_EQ(particle.size, stage.size);
        EXPECT_EQ(particle.active, stage.active);
        // The vertices carry their own copy of the colour, which has to be refreshed by each
        // update, the one that ends the life included.
        EXPECT_EQ(particle.quad[0].color, particle.color.argb);
    }
    EXPECT_TRUE(particle.finished);
}

TEST_F(Particles, MovementFollowsSpeedAccelerationAndTurning)
{
    // The third case fixes the order inside a step. Speed is raised first, so the moves are 0.1
    // times 10, 20 and so on up to 100, which sums to 55; moving before raising the speed would
    // give 45. Screen y grows downward, so 90 degrees leads to negative y.
    const struct {
        float angleDegrees, speed, acceleration, angular;
        Xal::Vector after; // position after one second in ten steps
    } cases[] = {
        {0, 100, 0, 0, {100, 0, 0}},
        {90, 100, 0, 0, {0, -100, 0}},   // up on screen
        {180, 0, 100, 0, {-55, 0, 0}},   // speed grows 10 a step before each move
    };
    for (const auto& c : cases) {
        CParticle particle;
        Xal::Transform space;
        particle.transform.parent = &space;
        // A life of 100 seconds keeps the particle far from its end during the one second
        // measured.
        particle.Spawn(100, {}, {}, {}, c.angleDegrees * 3.1415927f / 180.0f, c.speed, c.acceleration, {4, 4, 4},
                       c.angular);
        // Cleared after Spawn so that the ten steps alone make up the distance checked.
        particle.transform.position = {};
        for (int i = 0; i < 10; ++i) particle.Update(0.1f);
        EXPECT_NEAR(particle.transform.position.x, c.after.x, 0.01) << c.angleDegrees;
        EXPECT_NEAR(particle.transform.position.y, c.after.y, 0.01) << c.angleDegrees;
    }
    // A spinning particle turns its direction and is drawn turned by its angle.
    CParticle spinner;
    Xal::Transform space;
    spinner.transform.parent = &space;
    // The turning rate is pi radians a second, so half a second gives a quarter turn: the
    // direction goes from (1, 0) to (0, -1), which is up on screen.
    spinner.Spawn(100, {}, {}, {}, 0, 10, 0, {4, 4, 4}, 3.1415927f);
    spinner.Update(0.5f);
    EXPECT_NEAR(spinner.direction.x, 0, 1e-3);
    EXPECT_NEAR(spinner.direction.y, -1, 1e-3);
    EXPECT_NEAR(spinner.transform.rotation, 3.1415927f / 2, 1e-3);
}

TEST_F(Particles, QuadIsPlacedAsTheTreePlacesAChildOfATurnedScaledEmitter)
{
    // Spinning or not, under a turned and unevenly scaled emitter, the quad's corners are
    // where the scene tree's own placement of a child box would put them.
    for (const float angular : {0.0f, 2.0f}) {
        Xal::Transform space;
        space.position = {30, -20, 0};
        space.rotation = 0.7f;
        // Unequal scales together with a rotation make the order of the two matter, so a quad that
        // scales and turns in the wrong order does not match.
        space.scale = {2, 0.5f, 1};
        CParticle particle;
        particle.transform.parent = &space;
        particle.Spawn(10, {}, {}, {}, 0.3f, 50, 0, {6, 6, 6}, angular);
        particle.Update(0.25f);
        // The expected place comes from the transform code the tree uses, not from a second copy
        // of the particle's own arithmetic.
        const Xal::Matrix2D m = Xal::DrawingMatrix(particle.transform.CombinedWith(space));
        const float s = particle.size;
        // The order must match the quad's vertices: origin, along x, along y, then the opposite
        // corner.
        const Xal::Vector corners[4] = {m.Apply({0, 0, 0}), m.Apply({s, 0, 0}), m.Apply({0, s, 0}), m.Apply({s, s, 0})};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(particle.quad[i].x, corners[i].x, 1e-3) << angular << " corner " << i;
            // Vertices are stored with y flipped for the device, so subtracting from FlipY brings
            // them back to scene coordinates.
            EXPECT_NEAR(engine->render.FlipY() - particle.quad[i].y, corners[i].y, 1e-3) << angular << " corner " << i;
        }
    }
}

TEST_F(Particles, RingZoneBirthsOnTheCircleAndFliesOutward)
{
    std::string ring = kSparks;
    // Equal radii leave no spread, so each particle is born exactly 50 from the centre.
    ring.replace(ring.find(R"(p1="0" p2="10")"), 14, R"(p1="50" p2="50")");
    CParticleObject* effect = Make(ring);
    // Particle positions stay relative to the effect, so this move must show up in the quads but
    // not in transform.position.
    effect->SetPosition({100, 100, 0});
    CEmmiter& e = *effect->GetEmitter();
    effect->Shoot(10);
    for (auto& particle : e.particles) {
        ASSERT_TRUE(particle.active);
        const float before = std::hypot(particle.transform.position.x, particle.transform.position.y);
        // A shot particle has already moved by one frame's time when Shoot returns. It flies
        // straight out, so the distance is simply 50 plus speed times that time.
        EXPECT_NEAR(before, 50 + particle.speed * float(engine->frameDelta), 0.5f);
        particle.Update(0.1f);
        EXPECT_GT(std::hypot(particle.transform.position.x, particle.transform.position.y), before);
        // Drawn around the effect's place: the quad's centre is the particle's position plus (100, 100).
        const auto& v = particle.quad;
        // Vertices 0 and 3 are opposite corners, so their average is the centre however the quad
        // is turned.
        const float cx = (v[0].x + v[3].x) / 2, cy = engine->render.FlipY() - (v[0].y + v[3].y) / 2;
        EXPECT_NEAR(cx, particle.transform.position.x + 100, 0.01);
        EXPECT_NEAR(cy, particle.transform.position.y + 100, 0.01);
    }
}

TEST_F(Particles, PointListEmitsOncePerPointThenStops)
{
    CParticleObject* effect = Make(kSparks);
    CEmmiter& e = *effect->GetEmitter();
    e.zoneType = Xal::ZonePointList;
    e.points = {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}};
    // With no speed the particles stay where they were born, so their positions can be compared
    // exactly.
    e.speedMin = e.speedMax = e.velocityMin = e.velocityMax = 0;
    e.zoneOrigin = {10, 10, 0};
    // Play has no time limit here, so it is the end of the point list that stops the emitter.
    // Neither the rate of 4 nor the pool of ten explains the count of three.
    effect->Play(0);
    for (int i = 0; i < 3; ++i) Tick(16);
    EXPECT_EQ(e.ActiveCount(), 3);
    EXPECT_TRUE(e.stopped);
    // The third point (5, 6) is shifted by the zone origin (10, 10) to (15, 16).
    EXPECT_EQ(e.particles[2].transform.position, Xal::Vector(15, 16, 0));
}

TEST_F(Particles, MaskZoneBirthsOnAllowedCellsAndNeverHangs)
{
    // Cells are stored row by row, so index 4 of a 3 by 3 mask is cell (1, 1). The other cases
    // offer no allowed cell that can be drawn, or no cells at all; the search must then give up
    // and use (0, 0) instead of trying for ever or reading past the vector.
    const struct {
        int width, height;
        std::vector<uint8_t> cells;
        Xal::Vector expected;
    } cases[] = {
        {3, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {1, 1, 0}},
        {3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0}}, // only a cell the draws never reach
        {1, 1, {1}, {0, 0, 0}},
        {4, 4, {}, {0, 0, 0}},                            // a mask smaller than its sizes
    };
    for (const auto& c : cases) {
        CParticleObject* effect = Make(kSparks);
        CEmmiter& e = *effect->GetEmitter();
        e.zoneType = Xal::ZoneMask;
        e.mask = c.cells;
        e.maskWidth = c.width;
        e.maskHeight = c.height;
        e.speedMin = e.speedMax = e.velocityMin = e.velocityMax = 0;
        effect->Shoot(4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(e.particles[size_t(i)].transform.position, c.expected) << c.width;
        effect->Destroy();
        Tick(16);
    }
}

TEST_F(Particles, DrawnInOneBatchWithTheEmittersBlendAndOwnColours)
{
    for (const bool additive : {true, false}) {
        std::string text = kSparks;
        if (!additive) text.replace(text.find(R"(additive="true")"), 15, R"(additive="0")");
        CParticleObject* effect = Make(text);
        // Ten fills the whole pool, so the counts below are exact. No tick follows, and the draw
        // shows the particles as they were shot.
        effect->Shoot(10);
        // Fading the effect (as an alpha action does) leaves the particles' colours alone.
        effect->SetColor(Xal::Color(0x40, 255, 255, 255));
        // Earlier draws are dropped so that back() belongs to this frame.
        Device().draws.clear();
        engine->Draw();
        const auto& draw = Device().draws.back();
        // A quad is two triangles, so ten particles need 10 * 6 = 60 indices in the one call.
        EXPECT_EQ(draw.indices.size(), 60u) << "ten particles, one draw call";
        EXPECT_EQ(draw.texture, effect->GetEmitter()->PoolTexture()->info.texture);
        EXPECT_EQ(draw.destination, additive ? Xal::EBlendFactor::One : Xal::EBlendFactor::InverseSourceAlpha);
        // Each particle owns four vertices in a row, so vertex i * 4 is the first one of particle
        // i.
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(draw.vertices[i * 4].color, effect->GetEmitter()->particles[i].color.argb);
        effect->Destroy();
        Tick(16);
    }
}

TEST_F(Particles, ScreenElementReadsPathPlayAndTheEmissionSeconds)
{
    WriteText("xml/effects/test.xml", kSparks);
    // For a particle object the opaque attribute is read as the emission time in seconds, so 0.5
    // means half a second of emission and not half transparency. Both objects name the same
    // description file, yet each has its own play state.
    WriteText("xml/screens/fx.xml", R"(<screen>
      <object type="particle" id="fx" path="xml/effects/test.xml" play_from_start="true" opaque="0.5"/>
      <object type="particle" id="idle" path="xml/effects/test.xml"/></screen>)");
    engine->scenes.Root().LoadFromFile("xml/screens/fx.xml");
    auto* fx = dynamic_cast<CParticleObject*>(engine->scenes.Root().GetChild("fx", true));
    auto* idle = dynamic_cast<CParticleObject*>(engine->scenes.Root().GetChild("idle", true));
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(fx->GetEmitter()->stopped);
    EXPECT_FLOAT_EQ(fx->GetEmitter()->emissionTime, 0.5f);
    EXPECT_EQ(fx->GetPath(), "xml/effects/test.xml");
    EXPECT_TRUE(idle->GetEmitter()->stopped);
}

TEST_F(Particles, MissingTextureDrawsThePlaceholder)
{
    std::string text = kSparks;
    // The name has the same length as the one it replaces, but no such image was written. The
    // emitter must still have a pool texture that can be drawn.
    text.replace(text.find("images/dot.png"), 14, "images/gone.png");
    testing::internal::CaptureStdout();
    CParticleObject* effect = Make(text);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(effect->GetEmitter()->PoolTexture()->info.texture, engine->textures->PlaceholderInfo().texture);
}

} // namespace
