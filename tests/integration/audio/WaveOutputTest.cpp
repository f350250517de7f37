#include "Engine/audio/SoundManager.h"
#include "Engine/audio/openal/OpenAlDevice.h"
#include "Engine/files/CFileSystem.h"
#include "Engine/files/ResourceManager.h"
#include "tests/support/OggEncoder.h"
#include "tests/support/TempData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace Xal {
namespace {

// The samples of a WAV file as floats of the first channel.
struct SWave {
    int channels = 0;
    int rate = 0;
    std::vector<float> left;
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; }
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

SWave ReadWave(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SWave wave;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0)
        return wave;
    int bits = 0;
    bool isFloat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Le32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t end = std::min(bytes.size(), body + size);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            const uint16_t tag = Le16(bytes, body);
            wave.channels = Le16(bytes, body + 2);
            wave.rate = int(Le32(bytes, body + 4));
            bits = Le16(bytes, body + 14);
            isFloat = tag == 3 || (tag == 0xFFFE && size >= 26 && Le16(bytes, body + 24) == 3);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && wave.channels > 0) {
            const size_t frame = size_t(wave.channels) * size_t(bits / 8);
            for (size_t f = body; frame > 0 && f + frame <= end; f += frame) {
                if (isFloat && bits == 32) {
                    float v;
                    std::memcpy(&v, &bytes[f], 4);
                    wave.left.push_back(v);
                } else if (bits == 16) {
                    wave.left.push_back(float(int16_t(Le16(bytes, f))) / 32768.0f);
                }
            }
        }
        at = body + size + (size & 1);
    }
    return wave;
}

// Renders one short sound through OpenAL Soft's wave driver and looks at what it wrote.
// The driver is chosen through the environment before the library first opens a device;
// ctest runs every test in its own process, so nothing has opened one yet.
TEST(OpenAlWaveOutput, ShortSoundIsMixedIntoTheFile)
{
    XalTest::CTempData folder;
    const std::string wavePath = folder.Root() + "out.wav";
    folder.Write("alsoft.conf", "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                                "sample-type = int16\n[wave]\nfile = " + wavePath + "\n");
    setenv("ALSOFT_CONF", (folder.Root() + "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    folder.Write("sounds/tone.ogg", XalTest::EncodeTone(0.5, 44100, 1, 440.0, 0.5f));
    folder.Write("xml/sounds.xml", R"(<sounds><sound name="tone" path="sounds/tone.ogg" group="sounds"/></sounds>)");
    CFileSystem files(folder.Root(), nullptr);
    CResourceManager resources(files, nullptr);
    {
        CSoundManager manager(std::make_unique<COpenAlDevice>(), &resources);
        manager.Init();
        ASSERT_TRUE(manager.HasDevice());
        manager.LoadSounds("xml/sounds.xml");
        manager.Play("tone");
        ASSERT_TRUE(manager.Find("tone")->HasSource());
        // The wave driver mixes in real time: let the sound play out, servicing as the loop would.
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1300)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            manager.Update(0.02);
        }
        EXPECT_FALSE(manager.Find("tone")->HasSource()); // back in the pool after the end
        manager.Shutdown();
    }
    unsetenv("ALSOFT_CONF");
    setenv("ALSOFT_DRIVERS", "null", 1);

    ASSERT_TRUE(std::filesystem::exists(wavePath))
        << "OpenAL Soft was initialised earlier in this process with another driver; run this test on its own "
           "(ctest runs each test in its own process)";
    const SWave wave = ReadWave(wavePath);
    ASSERT_EQ(wave.rate, 44100);
    ASSERT_GT(wave.left.size(), size_t(44100 / 2));
    // The loud part: from the first to the last sample above a quiet threshold.
    size_t first = wave.left.size(), last = 0;
    for (size_t i = 0; i < wave.left.size(); ++i) {
        if (std::fabs(wave.left[i]) < 0.05f) continue;
        first = std::min(first, i);
        last = i;
    }
    ASSERT_LT(first, last) << "the file holds only silence";
    const double seconds = double(last - first) / wave.rate;
    EXPECT_NEAR(seconds, 0.5, 0.05);
    int crossings = 0;
    for (size_t i = first + 1; i <= last; ++i)
        if ((wave.left[i - 1] < 0.0f) != (wave.left[i] < 0.0f)) ++crossings;
    EXPECT_NEAR(crossings / 2.0 / seconds, 440.0, 440.0 * 0.05);
}

} // namespace
} // namespace Xal
