/*
 * Turns parsed description lines into finished float samples. Synthesize walks the directives,
 * checking them and collecting a flat list of voices, then fixes the length, allocates a zeroed
 * buffer and has Render add each voice into it. Reverb, level scaling and end fades then work in
 * place on that buffer, in that order, so the level is measured with the reverb tail included.
 * Nothing is rendered until the last directive is accepted, so settings such as the rate may stand
 * after the voices they affect.
 */
#include "tools/content/sfx/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Longest sound a description may ask for: effects are short, music is a loop.
constexpr double kMaxSeconds = 120.0;

enum class EWave { Sine, Square, Triangle, Saw };

// One event to mix in, times in seconds. Zero in `to`, `vibratoDepth` or `cutoff` switches that
// feature off. Noise ignores the wave and pitch fields; tones ignore `cutoff` and `seed`.
struct SVoice {
    double at = 0, dur = 0, amp = 0.5, attack = 0.005, release = 0.05, pan = 0;
    bool noise = false;
    EWave wave = EWave::Sine;
    double freq = 440, to = 0, vibratoRate = 0, vibratoDepth = 0, cutoff = 0;
    uint32_t seed = 1;
};

double WaveAt(EWave wave, double phase)
{
    // Phase counts cycles, not radians, and just its fraction matters: 2.25 gives the same value
    // as 0.25.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case EWave::Sine: return std::sin(2 * kPi * p);
    // Square and saw are softened slightly so that their edges do not alias harshly.
    case EWave::Square: return std::tanh(6 * std::sin(2 * kPi * p)) * 0.8;
    case EWave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case EWave::Saw: return 2 * p - 1;
    }
    return 0;
}

// Rises linearly over `attack`, falls along a quarter cosine over the last `release`.
double Envelope(const SVoice& v, double t)
{
    // Attack and release multiply, so where they overlap in a short voice both apply and it stays
    // below full level.
    double e = 1;
    if (v.attack > 0 && t < v.attack) e *= t / v.attack;
    const double left = v.dur - t;
    if (v.release > 0 && left < v.release) e *= std::sin(0.5 * kPi * std::max(left, 0.0) / v.release);
    return e;
}

// A loop's voices that run past its end continue at its start, so the seam is inaudible.
void Render(const SVoice& v, SSound& sound, bool loop)
{
    const int rate = sound.rate;
    const size_t first = size_t(std::lround(v.at * rate));
    const size_t count = size_t(std::lround(v.dur * rate));
    // Equal-power panning: the squares of both gains sum to 1. With the sqrt(2) below, a centred
    // voice reaches each channel at gain 1, as in mono, and a hard-panned one reaches its single
    // channel at about 1.41.
    const double left = std::cos((v.pan + 1) * kPi / 4), right = std::sin((v.pan + 1) * kPi / 4);
    double phase = 0, low = 0;
    // The generator below would stay at zero forever if it started there.
    uint32_t state = v.seed ? v.seed : 1;
    // One-pole low-pass: a 3000 Hz cutoff at 44100 Hz gives about 0.35, the share of the way `low`
    // moves to each new value. Without a cutoff it is 1 and the noise passes unchanged.
    const double smoothing = v.cutoff > 0 ? 1 - std::exp(-2 * kPi * v.cutoff / rate) : 1;
    const size_t frames = sound.Frames();
    // A one-shot sound drops what lies beyond its buffer; a loop wraps through the modulo below.
    // That needs at least one frame, which Synthesize's length check ensures.
    for (size_t i = 0; i < count && (loop || first + i < frames); ++i) {
        const double t = double(i) / rate;
        double value;
        if (v.noise) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const double white = double(state) / 2147483648.0 - 1.0;
            low += smoothing * (white - low);
            value = low;
        } else {
            double f = v.freq;
            // Equal ratios in equal times: 880 to 440 passes about 622 Hz at half time.
            if (v.to > 0) f = v.freq * std::pow(v.to / v.freq, t / v.dur);
            if (v.vibratoDepth > 0) f *= 1 + v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t);
            value = WaveAt(v.wave, phase);
            // Summing the phase, rather than multiplying frequency by t, keeps the wave continuous
            // while a glide or vibrato changes the frequency.
            phase += f / rate;
        }
        value *= v.amp * Envelope(v, t);
        float* frame = &sound.samples[((first + i) % frames) * size_t(sound.channels)];
        if (sound.channels == 1) {
            frame[0] += float(value);
        } else {
            frame[0] += float(value * left * std::sqrt(2.0));
            frame[1] += float(value * right * std::sqrt(2.0));
        }
    }
}

struct SReverb {
    double mix = 0, room = 0.5, damp = 0.3;
};

// A small room: four damped feedback combs in parallel, then two all-passes, per channel
// (the right channel's delays are a little longer so the tail is wide). A loop runs the
// filter over the sound twice and keeps the second pass, so the tail of its end rings
// on into its start.
void ApplyReverb(const SReverb& r, SSound& sound, bool loop)
{
    // Delays in samples at 44100 Hz, scaled to the actual rate below: at 22050 Hz the 1116 comb
    // holds 558.
    static const int kCombs[] = {1116, 1188, 1277, 1356};
    static const int kAllPasses[] = {556, 441};
    const size_t frames = sound.Frames();
    // Room 0..1 maps to 0.7..0.98. It must stay below 1, or the combs would never die away.
    const double feedback = 0.7 + 0.28 * r.room;
    const double scaleRate = sound.rate / 44100.0;
    for (int c = 0; c < sound.channels; ++c) {
        const int spread = c * 23;
        std::vector<std::vector<float>> combs, allPasses;
        for (int d : kCombs) combs.emplace_back(size_t(std::max(1.0, (d + spread) * scaleRate)), 0.0f);
        for (int d : kAllPasses) allPasses.emplace_back(size_t(std::max(1.0, (d + spread) * scaleRate)), 0.0f);
        std::vector<double> lows(combs.size(), 0.0);
        std::vector<size_t> combAt(combs.size(), 0), passAt(allPasses.size(), 0);
        std::vector<float> wet(frames, 0.0f);
        // `samples` stays untouched until the passes are over, so a loop's second pass hears the
        // same input, with the delay lines still filled by the first, and overwrites `wet`.
        for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
            for (size_t i = 0; i < frames; ++i) {
                const double in = sound.samples[i * size_t(sound.channels) + size_t(c)] * 0.25;
                double out = 0;
                for (size_t k = 0; k < combs.size(); ++k) {
                    // Each comb is a ring buffer: the cell at the index is the oldest sample, read
                    // before the new one replaces it. `lows` dulls what is fed back; at damp 1 it
                    // stays at 0, so the comb echoes once without repeats.
                    float& cell = combs[k][combAt[k]];
                    lows[k] = cell * (1 - r.damp) + lows[k] * r.damp;
                    out += cell;
                    cell = float(in + lows[k] * feedback);
                    combAt[k] = (combAt[k] + 1) % combs[k].size();
                }
                for (size_t k = 0; k < allPasses.size(); ++k) {
                    float& cell = allPasses[k][passAt[k]];
                    const double delayed = cell;
                    cell = float(out + delayed * 0.5);
                    out = delayed - out;
                    passAt[k] = (passAt[k] + 1) % allPasses[k].size();
                }
                wet[i] = float(out);
            }
        }
        for (size_t i = 0; i < frames; ++i) {
            float& s = sound.samples[i * size_t(sound.channels) + size_t(c)];
            s = float(s * (1 - r.mix) + wet[i] * r.mix);
        }
    }
}

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

bool Fail(std::string& error, std::string message)
{
    error = std::move(message);
    return false;
}

// The single number after a directive word, finite.
bool One(const SDirective& d, double& out, std::string& error)
{
    char* end = nullptr;
    if (d.positional.size() == 1 && !d.args.size()) {
        const char* text = d.positional[0].c_str();
        out = std::strtod(text, &end);
        // The whole word must be a number: `44k` leaves `k` behind and fails. `out` may already be
        // overwritten on failure, so callers give up at once.
        if (end != text && *end == '\0' && std::isfinite(out)) return true;
    }
    error = At(d.line) + d.word + " takes one number";
    return false;
}

// Reads the settings shared by tone, noise and notes. A missing `dur` becomes 0 and fails the
// range check, so tone and noise must give one.
bool ReadVoice(const SDirective& d, SVoice& v, std::string& error)
{
    double seed = 1;
    if (!d.Number("at", 0, v.at, error) || !d.Number("dur", 0, v.dur, error) || !d.Number("amp", 0.5, v.amp, error) ||
        !d.Number("attack", 0.005, v.attack, error) || !d.Number("release", 0.05, v.release, error) ||
        !d.Number("pan", 0, v.pan, error) || !d.Number("freq", 440, v.freq, error) || !d.Number("to", 0, v.to, error) ||
        !d.Number("vibrato_rate", 0, v.vibratoRate, error) || !d.Number("vibrato", 0, v.vibratoDepth, error) ||
        !d.Number("cutoff", 0, v.cutoff, error) || !d.Number("seed", 1, seed, error))
        return false;
    v.seed = uint32_t(std::clamp(std::fabs(seed), 1.0, 4294967295.0));
    const std::string wave = d.Text("wave", "sine");
    if (wave == "sine") v.wave = EWave::Sine;
    else if (wave == "square") v.wave = EWave::Square;
    else if (wave == "triangle") v.wave = EWave::Triangle;
    else if (wave == "saw") v.wave = EWave::Saw;
    else {
        error = At(d.line) + "unknown wave " + wave;
        return false;
    }
    // `freq` must be above 0 because the glide divides by it, while `to` may be 0 for no glide.
    if (v.at < 0 || v.dur <= 0 || v.at + v.dur > kMaxSeconds || v.freq <= 0 || v.freq > 20000 || v.to < 0 ||
        v.to > 20000 || v.pan < -1 || v.pan > 1 || v.attack < 0 || v.release < 0 || v.amp < 0 || v.amp > 4) {
        error = At(d.line) + "value out of range (at>=0, dur>0, freq 0..20000, pan -1..1, amp 0..4)";
        return false;
    }
    return true;
}

} // namespace

// Takes a capital letter, an optional # or b and exactly one octave digit. It counts semitones
// with A4 as 69: C#5 is (5 + 1) * 12 + 1 = 73, four above A4, so about 554.4 Hz.
double NoteFrequency(const std::string& name)
{
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    // Counted from C, where the octave number changes. A flat or sharp may leave 0..11 and still
    // comes out right: Cb4 gives 59, the same as B3.
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0;
    const int midi = (name[i] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool Synthesize(const std::vector<SDirective>& description, SSound& sound, std::string& error)
{
    double length = -1, fade = 0.004, peak = 0, rate = 44100, channels = 1, quality = 0.5;
    bool loop = false;
    SReverb reverb;
    std::vector<SVoice> voices;
    for (const auto& d : description) {
        if (d.word == "rate") {
            if (!One(d, rate, error)) return false;
        } else if (d.word == "channels") {
            if (!One(d, channels, error)) return false;
        } else if (d.word == "length") {
            if (!One(d, length, error)) return false;
        } else if (d.word == "fade") {
            if (!One(d, fade, error)) return false;
        } else if (d.word == "quality") {
            if (!One(d, quality, error)) return false;
            if (quality < -0.1 || quality > 1) return Fail(error, At(d.line) + "quality is -0.1..1");
        } else if (d.word == "peak") {
            if (!One(d, peak, error)) return false;
        } else if (d.word == "loop") {
            if (!d.positional.empty() || !d.args.empty()) return Fail(error, At(d.line) + "loop takes nothing");
            loop = true;
        } else if (d.word == "reverb") {
            if (!d.Number("mix", 0.25, reverb.mix, error) || !d.Number("room", 0.5, reverb.room, error) ||
                !d.Number("damp", 0.3, reverb.damp, error))
                return false;
            if (!(reverb.mix >= 0 && reverb.mix <= 1 && reverb.room >= 0 && reverb.room <= 1 && reverb.damp >= 0 &&
                  reverb.damp <= 1))
                return Fail(error, At(d.line) + "reverb mix, room and damp are 0..1");
        } else if (d.word == "tone" || d.word == "noise") {
            SVoice v;
            v.noise = d.word == "noise";
            if (!ReadVoice(d, v, error)) return false;
            voices.push_back(v);
        } else if (d.word == "notes") {
            SVoice base;
            double step = 0.15, at = 0;
            SDirective withLength = d; // each note's length comes from the step
            // ReadVoice refuses a voice without a duration, so 1 s is filled in here and replaced
            // for each note below.
            withLength.args["dur"] = "1";
            if (!ReadVoice(withLength, base, error) || !d.Number("step", 0.15, step, error) ||
                !d.Number("at", 0, at, error))
                return false;
            if (step <= 0 || step > 10) return Fail(error, At(d.line) + "step must be 0..10 s");
            std::istringstream seq(d.Text("seq"));
            std::string token;
            while (seq >> token) {
                double beats = 1;
                const size_t colon = token.find(':');
                if (colon != std::string::npos) {
                    // atof gives 0 for text that is no number, so `G5:` is refused by the check
                    // below, whose negated form also catches nan.
                    beats = std::atof(token.c_str() + colon + 1);
                    token = token.substr(0, colon);
                }
                if (!(beats > 0 && beats <= 64)) return Fail(error, At(d.line) + "bad note length in " + token);
                if (token != "-") {
                    SVoice v = base;
                    v.at = at;
                    v.dur = step * beats;
                    v.freq = NoteFrequency(token);
                    // Release takes at most half the note: one of 0.05 s gets 0.025 s, not the
                    // default 0.05.
                    v.release = std::min(base.release, v.dur * 0.5);
                    if (v.freq <= 0) return Fail(error, At(d.line) + "bad note " + token);
                    voices.push_back(v);
                }
                // Rests advance the time too. The end is checked here because single notes do not
                // pass through ReadVoice's limit on at + dur.
                at += step * beats;
                if (at > kMaxSeconds) return Fail(error, At(d.line) + "melody too long");
            }
        } else {
            error = At(d.line) + "unknown directive " + d.word;
            return false;
        }
    }
    if (rate < 8000 || rate > 96000 || (channels != 1 && channels != 2) || fade < 0.002 || fade > 10 || peak < 0 ||
        peak > 1) {
        error = "rate must be 8000..96000, channels 1 or 2, fade 0.002..10 s, peak 0..1";
        return false;
    }
    if (voices.empty()) {
        error = "the description has no tone, noise or notes";
        return false;
    }
    // A rest closing a melody makes no voice, so it adds nothing to the default length.
    if (length < 0)
        for (const auto& v : voices) length = std::max(length, v.at + v.dur);
    // Keeps the two fades from overlapping and, with the minimum fade and rate above, rules out an
    // empty buffer.
    if (length <= 2 * fade || length > kMaxSeconds) {
        error = "length must be longer than two fades and at most 120 s";
        return false;
    }
    sound.rate = int(rate);
    sound.channels = int(channels);
    sound.quality = quality;
    sound.samples.assign(size_t(std::lround(length * rate)) * size_t(channels), 0.0f);
    for (const auto& v : voices) Render(v, sound, loop);
    if (reverb.mix > 0) ApplyReverb(reverb, sound, loop);

    float top = 0;
    for (float s : sound.samples) top = std::max(top, std::fabs(s));
    // A given peak scales up or down: top 1.6 and peak 0.8 give 0.5. Without one, loud sound is
    // turned down to 0.98 and the rest keeps its level. Silence keeps 1, avoiding a division by
    // zero.
    const double scale = peak > 0 ? (top > 0 ? peak / top : 1) : (top > 0.98f ? 0.98 / top : 1);
    // A raised-cosine fade at both ends, so the sound starts and stops at silence. A loop
    // needs none: its end runs on into its start.
    const size_t frames = sound.Frames(), fadeFrames = loop ? 0 : size_t(fade * rate);
    for (size_t i = 0; i < frames; ++i) {
        double g = scale;
        // Distance to the nearer end, so one formula serves both fades. With the default 176 fade
        // frames, edge 0 gives gain 0 and edge 88 gives 0.5. A loop has 0 fade frames and never
        // reaches the division.
        const size_t edge = std::min(i, frames - 1 - i);
        if (edge < fadeFrames) g *= 0.5 - 0.5 * std::cos(kPi * double(edge) / double(fadeFrames));
        for (int c = 0; c < sound.channels; ++c) sound.samples[i * size_t(sound.channels) + size_t(c)] *= float(g);
    }
    return true;
}

} // namespace content
