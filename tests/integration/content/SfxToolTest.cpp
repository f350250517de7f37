#include "tests/integration/content/ContentTools.h"

#include "Engine/audio/OggDecoder.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <gtest/gtest.h>

using namespace content_test;

namespace {

// A sound decoded whole, as the sound manager decodes short sounds.
struct SDecoded {
    // Stays false, with no channels and no samples, when the file does not decode.
    bool ok = false;
    int channels = 0;
    int rate = 0;
    std::vector<float> samples; // interleaved, -1..1
    // A frame is one sample per channel: 44100 stereo samples are 22050 frames. The test for 0
    // channels avoids dividing by zero after a failed decode.
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

SDecoded Decode(const std::string& path)
{
    SDecoded d;
    const std::string bytes = ReadFile(path);
    const std::optional<Xal::SPcm> pcm = Xal::DecodeOgg({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (!pcm) return d;
    d.ok = true;
    d.channels = pcm->channels;
    d.rate = pcm->rate;
    // Steps through whole two-byte samples; an odd last byte would be left out.
    for (size_t i = 0; i + 1 < pcm->bytes.size(); i += 2) {
        // The bytes 0x00 0x80 join to 0x8000, which is -32768 as a signed value and -1.0 after the
        // division; 32767 ends just below 1.
        const auto sample = int16_t(uint16_t(pcm->bytes[i] | pcm->bytes[i + 1] << 8)); // little-endian
        d.samples.push_back(float(sample) / 32768.0f);
    }
    return d;
}

float Peak(const SDecoded& d, size_t fromFrame, size_t toFrame)
{
    float peak = 0;
    // The range is in frames, the end not included, and covers all channels. It is cut at the end
    // of the sound, so a toFrame too large does no harm.
    for (size_t i = fromFrame * size_t(d.channels); i < toFrame * size_t(d.channels) && i < d.samples.size(); ++i)
        peak = std::max(peak, std::fabs(d.samples[i]));
    return peak;
}

// The first and last half millisecond are close to silence (the fades work), so the sound
// starts and stops without a click.
void ExpectQuietEnds(const SDecoded& d, const std::string& what)
{
    // A 2000th of the rate is half a millisecond: 11 frames at 22050, 22 at 44100. The sound must
    // be at least that long, because the subtraction below is unsigned.
    const size_t edge = size_t(d.rate / 2000);
    EXPECT_LT(Peak(d, 0, edge), 0.05f) << what;
    EXPECT_LT(Peak(d, d.Frames() - edge, d.Frames()), 0.05f) << what;
}

TEST(SfxTool, ToneDecodesToTheDescribedLengthChannelsAndLevel)
{
    CScratch s;
    s.Write("beep.sfx", "rate 22050\nlength 0.5\npeak 0.5\ntone at=0.05 dur=0.4 freq=440 attack=0.01 release=0.1\n");
    const SRun run = RunTool("xal-sfx", {s.Path("beep.sfx"), s.Path("beep.ogg")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const SDecoded d = Decode(s.Path("beep.ogg"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.rate, 22050);
    // 0.5 s at 22050 frames a second. The tone ends at 0.45 s, so the length comes from the length
    // line and not from the tone.
    EXPECT_EQ(d.Frames(), size_t(11025));
    EXPECT_NEAR(Peak(d, 0, d.Frames()), 0.5f, 0.08f);
    // Frame 500 is at about 0.023 s, well ahead of the tone's start near frame 1102.
    EXPECT_LT(Peak(d, 0, 500), 0.05f); // nothing before the tone starts at 0.05 s
    ExpectQuietEnds(d, "beep");
}

TEST(SfxTool, StereoMelodyWithNoiseDecodes)
{
    CScratch s;
    // Neither rate nor length is given, so the test also fixes the default rate of 44100 and a
    // length taken from the notes: C5, E5 and the rest take one step each, G5:2 takes two.
    s.Write("tune.sfx", "channels 2\n# a rising figure\nnotes at=0 step=0.1 wave=square seq=\"C5 E5 - G5:2\" pan=-0.5\n"
                        "noise at=0 dur=0.05 cutoff=2000 amp=0.2 pan=0.5\n");
    ASSERT_EQ(RunTool("xal-sfx", {s.Path("tune.sfx"), s.Path("tune.ogg")}).exitCode, 0);
    const SDecoded d = Decode(s.Path("tune.ogg"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.Frames(), size_t(0.5 * 44100)); // five steps of 0.1 s
    // The check after this one reads frames 9261 to 12789, 0.21 to 0.29 s, staying 10 ms inside
    // the rest so that the edges of the notes do not count. Frames 0 to 8820 are the first two
    // notes.
    ExpectQuietEnds(d, "tune");
    // The rest (0.2..0.3 s) is quieter than the notes around it.
    EXPECT_LT(Peak(d, 9261, 12789), 0.5f * Peak(d, 0, 8820));
}

TEST(SfxTool, GameSoundsAreShortAndClean)
{
    CScratch s;
    for (const char* name : {"button_click", "button_disabled_click"}) {
        const std::string source = SourceDir() + "/data/sounds/" + name + ".sfx";
        const std::string out = s.Path(std::string(name) + ".ogg");
        ASSERT_EQ(RunTool("xal-sfx", {source, out}).exitCode, 0) << name;
        const SDecoded d = Decode(out);
        ASSERT_TRUE(d.ok) << name;
        // Less than half a second, so that a click does not trail behind the press.
        EXPECT_LT(d.Frames(), size_t(d.rate / 2)) << name;
        EXPECT_GT(Peak(d, 0, d.Frames()), 0.3f) << name;
        ExpectQuietEnds(d, name);
    }
}

// The largest jump between the last frame and the first, against the largest jump between
// neighbouring frames inside the sound: a loop whose seam is no bigger never clicks.
void ExpectSeamlessLoop(const SDecoded& d, const std::string& what)
{
    // Also stops a sound that did not decode, before its samples are read. ASSERT leaves just this
    // helper, so the calling test goes on.
    ASSERT_GT(d.Frames(), size_t(2)) << what;
    const size_t c = size_t(d.channels);
    float inside = 0, seam = 0;
    // Samples are compared within their own channel, so a difference between left and right does
    // not count as a jump.
    for (size_t i = 1; i < d.Frames(); ++i)
        for (size_t k = 0; k < c; ++k) inside = std::max(inside, std::fabs(d.samples[i * c + k] - d.samples[(i - 1) * c + k]));
    for (size_t k = 0; k < c; ++k) seam = std::max(seam, std::fabs(d.samples[k] - d.samples[(d.Frames() - 1) * c + k]));
    // If the largest step inside is 0.03, the seam may reach 0.04.
    EXPECT_LE(seam, inside + 0.01f) << what;
}

TEST(SfxTool, LoopCarriesItsTailOverTheSeam)
{
    CScratch s;
    // The tone and the reverb run past the end and must go on at the start, unfaded.
    s.Write("loop.sfx", "length 1\nloop\npeak 0.5\nreverb mix=0.3 room=0.6\n"
                        "tone at=0.5 dur=1 freq=440 attack=0.01 release=0.01\n");
    ASSERT_EQ(RunTool("xal-sfx", {s.Path("loop.sfx"), s.Path("loop.ogg")}).exitCode, 0);
    const SDecoded d = Decode(s.Path("loop.ogg"));
    ASSERT_TRUE(d.ok);
    // The tone runs from 0.5 to 1.5 s, yet the loop stays 1 s long: the half second past the end
    // is laid over the start.
    EXPECT_EQ(d.Frames(), size_t(44100));
    // 441 frames are the first 10 ms, where a sound with a fade at its start would still be quiet.
    EXPECT_GT(Peak(d, 0, 441), 0.3f); // the tone is still sounding at the start
    ExpectSeamlessLoop(d, "loop");
}

// K-weighted loudness in LUFS (ITU-R BS.1770): the two-stage filter, then 400 ms blocks
// that overlap by three quarters, gated at -70 LUFS and 10 LU under their mean. A sound
// shorter than a block counts as one block over its whole length.
double Loudness(const SDecoded& d)
{
    const double fs = d.rate, pi = 3.14159265358979323846;
    double k = std::tan(pi * 1681.974450955533 / fs), q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    const double shelfB[3] = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0};
    const double shelfA[3] = {1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / fs), q = 0.5003270373238773, a0 = 1 + k / q + k * k;
    const double highB[3] = {1, -2, 1};
    const double highA[3] = {1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    const size_t frames = d.Frames(), c = size_t(d.channels);
    std::vector<double> power(frames, 0.0); // summed over the channels
    for (size_t ch = 0; ch < c; ++ch) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
        for (size_t i = 0; i < frames; ++i) {
            const double x = d.samples[i * c + ch];
            const double y = shelfB[0] * x + shelfB[1] * x1 + shelfB[2] * x2 - shelfA[1] * y1 - shelfA[2] * y2;
            const double z = highB[0] * y + highB[1] * y1 + highB[2] * y2 - highA[1] * z1 - highA[2] * z2;
            x2 = x1, x1 = x, y2 = y1, y1 = y, z2 = z1, z1 = z;
            power[i] += z * z;
        }
    }
    const size_t block = std::min(frames, size_t(0.4 * fs)), hop = std::max<size_t>(1, block / 4);
    std::vector<double> blocks;
    for (size_t at = 0; at + block <= frames; at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) sum += power[i];
        blocks.push_back(sum / double(block));
    }
    auto lufs = [](double meanSquare) { return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-20)); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (lufs(b) > gate) sum += b, ++n;
        return n ? sum / n : 0.0;
    };
    return lufs(gatedMean(lufs(gatedMean(-70.0)) - 10.0));
}

TEST(SfxTool, GameMusicAndAmbienceLoopWithoutAClickAndSitUnderTheEffects)
{
    CScratch s;
    // Root mean square, the average level over the whole sound; a peak would let one loud moment
    // decide. An empty sound gives 0 instead of a division by zero.
    auto rms = [](const SDecoded& d) {
        double sum = 0;
        for (float v : d.samples) sum += double(v) * v;
        return d.samples.empty() ? 0.0 : std::sqrt(sum / double(d.samples.size()));
    };
    ASSERT_EQ(RunTool("xal-sfx", {SourceDir() + "/data/sounds/button_click.sfx", s.Path("click.ogg")}).exitCode, 0);
    // The click sets the level that the music and ambience below must stay under.
    const double effect = rms(Decode(s.Path("click.ogg")));
    int loops = 0;
    for (const char* folder : {"music", "ambience"}) {
        for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "/data/sounds/" + folder)) {
            const std::string name = entry.path().stem().string();
            ASSERT_EQ(RunTool("xal-sfx", {entry.path().string(), s.Path(name + ".ogg")}).exitCode, 0) << name;
            const SDecoded d = Decode(s.Path(name + ".ogg"));
            ASSERT_TRUE(d.ok) << name;
            EXPECT_GE(d.Frames(), size_t(d.rate * 15)) << name; // long enough not to feel repetitive
            EXPECT_LT(rms(d), effect) << name;                    // music and ambience sit under the clicks
            ExpectSeamlessLoop(d, name);
            ++loops;
        }
    }
    EXPECT_GE(loops, 7);
}

// The tunes the game plays: each level climate's and the title's runs at least 90 s before
// it repeats, the map's and the minigames' at least 40 s; all are about equally loud, a
// few LU under the click, and none clips.
TEST(SfxTool, GameTunesAreLongEvenlyLoudAndUnderTheEffects)
{
    CScratch s;
    ASSERT_EQ(RunTool("xal-sfx", {SourceDir() + "/data/sounds/button_click.sfx", s.Path("click.ogg")}).exitCode, 0);
    const double click = Loudness(Decode(s.Path("click.ogg")));
    const std::map<std::string, double> tunes = {{"title", 90},         {"music_summer", 90}, {"music_winter", 90},
                                                 {"music_village", 90}, {"music_map", 40},    {"music_minigame", 40}};
    double quietest = 0, loudest = -100;
    for (const auto& [name, seconds] : tunes) {
        ASSERT_EQ(RunTool("xal-sfx", {SourceDir() + "/data/sounds/music/" + name + ".sfx", s.Path(name + ".ogg")}).exitCode, 0)
            << name;
        const SDecoded d = Decode(s.Path(name + ".ogg"));
        ASSERT_TRUE(d.ok) << name;
        EXPECT_GE(double(d.Frames()), seconds * d.rate) << name;
        EXPECT_LT(Peak(d, 0, d.Frames()), 0.9f) << name;
        ExpectSeamlessLoop(d, name);
        const double loudness = Loudness(d);
        std::printf("%s: %.1f s, %.1f LUFS\n", name.c_str(), double(d.Frames()) / d.rate, loudness);
        EXPECT_LE(loudness, click - 3) << name;
        quietest = std::min(quietest, loudness);
        loudest = std::max(loudest, loudness);
    }
    std::printf("click: %.1f LUFS\n", click);
    EXPECT_LE(loudest - quietest, 2.0); // even: no tune jumps out after another
}

TEST(SfxTool, SameDescriptionGivesSameBytes)
{
    CScratch s;
    // Noise is included because it has to be random yet equal in both runs, so its seed may not
    // come from the clock. The same holds for the serial number that an Ogg stream carries.
    s.Write("a.sfx", "noise at=0 dur=0.2 cutoff=1000\ntone at=0 dur=0.2 freq=300 to=200 wave=saw\n");
    ASSERT_EQ(RunTool("xal-sfx", {s.Path("a.sfx"), s.Path("1.ogg")}).exitCode, 0);
    ASSERT_EQ(RunTool("xal-sfx", {s.Path("a.sfx"), s.Path("2.ogg")}).exitCode, 0);
    EXPECT_EQ(ReadFile(s.Path("1.ogg")), ReadFile(s.Path("2.ogg")));
}

TEST(SfxTool, BadDescriptionsFailWithTheLine)
{
    CScratch s;
    const std::vector<std::string> cases = {
        "",
        "whistle at=0 dur=1\n",
        "tone at=0 dur=0 freq=440\n",
        "tone at=0 dur=1 freq=abc\n",
        "tone at=0 dur=1 wave=organ\n",
        "notes seq=\"H9\"\n",
        "notes seq=\"C4:0\"\n",
        "channels 3\ntone dur=1\n",
        "tone at=0 dur=1000\n",
        "tone at=0 dur=\"0.1\n",
        "rate nan\ntone dur=1\n",
        "notes seq=\"C4:nan\"\n",
        "tone dur=1 seed=1e30 freq=inf\n",
        "loop 1\ntone dur=1\n",
        "reverb mix=2\ntone dur=1\n",
        "quality 2\ntone dur=1\n",
    };
    for (const auto& text : cases) {
        s.Write("bad.sfx", text);
        const SRun run = RunTool("xal-sfx", {s.Path("bad.sfx"), s.Path("bad.ogg")});
        EXPECT_EQ(run.exitCode, 1) << text;
        EXPECT_NE(run.output.find("xal-sfx:"), std::string::npos) << run.output;
    }
}

} // namespace
