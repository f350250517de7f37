#include "tests/integration/content/ContentTools.h"

#include "Engine/audio/OggDecoder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace content_test;

namespace {

// A sound decoded whole, as the sound manager decodes short sounds.
struct SDecoded {
    bool ok = false;
    int channels = 0;
    int rate = 0;
    std::vector<float> samples; // interleaved, -1..1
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
    for (size_t i = 0; i + 1 < pcm->bytes.size(); i += 2) {
        const auto sample = int16_t(uint16_t(pcm->bytes[i] | pcm->bytes[i + 1] << 8)); // little-endian
        d.samples.push_back(float(sample) / 32768.0f);
    }
    return d;
}

float Peak(const SDecoded& d, size_t fromFrame, size_t toFrame)
{
    float peak = 0;
    for (size_t i = fromFrame * size_t(d.channels); i < toFrame * size_t(d.channels) && i < d.samples.size(); ++i)
        peak = std::max(peak, std::fabs(d.samples[i]));
    return peak;
}

// The first and last half millisecond are close to silence (the fades work), so the sound
// starts and stops without a click.
void ExpectQuietEnds(const SDecoded& d, const std::string& what)
{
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
    EXPECT_EQ(d.Frames(), size_t(11025));
    EXPECT_NEAR(Peak(d, 0, d.Frames()), 0.5f, 0.08f);
    EXPECT_LT(Peak(d, 0, 500), 0.05f); // nothing before the tone starts at 0.05 s
    ExpectQuietEnds(d, "beep");
}

TEST(SfxTool, StereoMelodyWithNoiseDecodes)
{
    CScratch s;
    s.Write("tune.sfx", "channels 2\n# a rising figure\nnotes at=0 step=0.1 wave=square seq=\"C5 E5 - G5:2\" pan=-0.5\n"
                        "noise at=0 dur=0.05 cutoff=2000 amp=0.2 pan=0.5\n");
    ASSERT_EQ(RunTool("xal-sfx", {s.Path("tune.sfx"), s.Path("tune.ogg")}).exitCode, 0);
    const SDecoded d = Decode(s.Path("tune.ogg"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.Frames(), size_t(0.5 * 44100)); // five steps of 0.1 s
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
        EXPECT_LT(d.Frames(), size_t(d.rate / 2)) << name;
        EXPECT_GT(Peak(d, 0, d.Frames()), 0.3f) << name;
        ExpectQuietEnds(d, name);
    }
}

TEST(SfxTool, SameDescriptionGivesSameBytes)
{
    CScratch s;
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
    };
    for (const auto& text : cases) {
        s.Write("bad.sfx", text);
        const SRun run = RunTool("xal-sfx", {s.Path("bad.sfx"), s.Path("bad.ogg")});
        EXPECT_EQ(run.exitCode, 1) << text;
        EXPECT_NE(run.output.find("xal-sfx:"), std::string::npos) << run.output;
    }
}

} // namespace
