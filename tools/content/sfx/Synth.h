#pragma once

#include "tools/content/common/Text.h"

#include <string>
#include <vector>

namespace content {

// A rendered sound: interleaved float samples in -1..1.
struct SSound {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;
    double quality = 0.5; // Vorbis quality, -0.1..1
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

// Renders a sound description (see xal-sfx --help for the language). False with
// "line N: ..." in `error` on a bad description.
bool Synthesize(const std::vector<SDirective>& description, SSound& sound, std::string& error);

// The frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; 0 when malformed.
double NoteFrequency(const std::string& name);

} // namespace content
