#include "SoundSynth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A stereo buffer of floats being mixed, frames of (left, right).
struct Mix {
    int rate = 44100;
    std::vector<float> left;
    std::vector<float> right;
    bool wrap = false; // writes past the end come round to the start (loops)
    // Set from another thread to give up: the clip comes out unfinished (the bank drops it).
    const std::atomic<bool>* stop = nullptr;

    Mix(int sampleRate, double seconds, bool wraps)
        : rate(sampleRate), left(static_cast<std::size_t>(seconds * sampleRate), 0.0f),
          right(static_cast<std::size_t>(seconds * sampleRate), 0.0f), wrap(wraps)
    {
    }
    std::size_t Frames() const { return left.size(); }
    // Asked every few thousand frames of the long loops, so that giving up takes a moment only.
    bool Stopped(std::size_t frame) const
    {
        return stop && frame % 4096 == 0 && stop->load(std::memory_order_relaxed);
    }
    void Add(std::size_t frame, float value, float pan) // pan -1 left .. 1 right
    {
        if (frame >= Frames()) {
            if (!wrap) return;
            frame %= Frames();
        }
        left[frame] += value * std::sqrt(0.5f * (1.0f - pan));
        right[frame] += value * std::sqrt(0.5f * (1.0f + pan));
    }
};

// Deterministic noise, so the same clip comes out every run.
struct Lcg {
    std::uint32_t state;
    float Next() // -1..1
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1 << 23) - 1.0f;
    }
};

double NoteHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A struck bell: a few inharmonic partials, each dying away at its own rate.
void Bell(Mix& mix, double start, double hz, float gain, float pan, double seconds = 1.6)
{
    static constexpr std::array<std::pair<double, double>, 4> kPartials{
        {{1.0, 1.0}, {2.0, 0.45}, {2.76, 0.25}, {5.4, 0.1}}};
    const auto first = static_cast<std::size_t>(start * mix.rate);
    const auto count = static_cast<std::size_t>(seconds * mix.rate);
    for (std::size_t i = 0; i < count; ++i) {
        if (mix.Stopped(i)) return;
        const double t = static_cast<double>(i) / mix.rate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0.0;
        for (const auto& [ratio, level] : kPartials)
            v += level * std::exp(-t * (2.2 + 1.6 * ratio)) * std::sin(kTwoPi * hz * ratio * t);
        mix.Add(first + i, static_cast<float>(v * attack) * gain, pan);
    }
}

// A soft pad note: two slightly detuned voices with a few harmonics, swelling in and out.
void PadNote(Mix& mix, double start, double seconds, double hz, float gain, float pan)
{
    const auto first = static_cast<std::size_t>(start * mix.rate);
    const auto count = static_cast<std::size_t>(seconds * mix.rate);
    const double attack = seconds * 0.35;
    const double release = seconds * 0.45;
    for (std::size_t i = 0; i < count; ++i) {
        if (mix.Stopped(i)) return;
        const double t = static_cast<double>(i) / mix.rate;
        double env = std::min(1.0, t / attack) * std::min(1.0, (seconds - t) / release);
        env = env * env * (3.0 - 2.0 * env);
        double v = 0.0;
        for (double detune : {0.9985, 1.0015})
            v += std::sin(kTwoPi * hz * detune * t) + 0.28 * std::sin(kTwoPi * 2.0 * hz * detune * t) +
                 0.1 * std::sin(kTwoPi * 3.0 * hz * detune * t);
        mix.Add(first + i, static_cast<float>(v * env) * gain * 0.5f, pan);
    }
}

SynthClip Finish(const std::string& name, Mix& mix, float peak, bool loops)
{
    float most = 1e-6f;
    for (std::size_t i = 0; i < mix.Frames(); ++i)
        most = std::max({most, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    const float gain = peak / most;
    SynthClip clip;
    clip.name = name;
    clip.loops = loops;
    clip.samples.resize(mix.Frames() * 2);
    for (std::size_t i = 0; i < mix.Frames(); ++i) {
        clip.samples[2 * i] =
            static_cast<std::int16_t>(std::lround(std::clamp(mix.left[i] * gain, -1.0f, 1.0f) * 32767.0f));
        clip.samples[2 * i + 1] =
            static_cast<std::int16_t>(std::lround(std::clamp(mix.right[i] * gain, -1.0f, 1.0f) * 32767.0f));
    }
    return clip;
}

// --- The clips ---------------------------------------------------------------------------------

SynthClip Music(int rate, const std::atomic<bool>* stop)
{
    // Four slow chords, six seconds each, with a quiet chime walking over them. Notes overlap the
    // next chord and the last one rings round into the first, so the loop has no seam.
    constexpr double kChord = 6.0;
    static constexpr std::array<std::array<int, 5>, 4> kChords{{
        {45, 52, 60, 67, 71}, // A minor, with the ninth
        {41, 48, 57, 64, 67}, // F major seventh
        {48, 55, 64, 71, 74}, // C major seventh
        {43, 50, 59, 66, 69}, // G with the sixth
    }};
    Mix mix(rate, kChord * kChords.size(), true);
    mix.stop = stop;
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        const double start = static_cast<double>(c) * kChord;
        for (std::size_t n = 0; n < kChords[c].size(); ++n) {
            const float pan = -0.6f + 0.3f * static_cast<float>(n);
            PadNote(mix, start, kChord * 1.45, NoteHz(kChords[c][n]), n == 0 ? 0.5f : 0.3f, pan);
        }
        static constexpr std::array<int, 8> kWalk{2, 4, 3, 1, 4, 2, 3, 0};
        for (std::size_t b = 0; b < kWalk.size(); ++b)
            Bell(mix, start + 0.375 + 0.75 * static_cast<double>(b), NoteHz(kChords[c][kWalk[b]] + 12), 0.09f,
                 b % 2 == 0 ? -0.35f : 0.35f, 2.5);
    }
    return Finish("music", mix, 0.8f, true);
}

// Ring loops last two seconds; every frequency is a multiple of 0.5 Hz so each partial ends where
// it began.
constexpr double kRingLoopSeconds = 2.0;

double OnLoopGrid(double hz)
{
    return std::round(hz * kRingLoopSeconds) / kRingLoopSeconds;
}

SynthClip RingLoop(int index, int rate, const std::atomic<bool>* stop)
{
    Mix mix(rate, kRingLoopSeconds, true);
    mix.stop = stop;
    const std::size_t frames = mix.Frames();
    if (index <= 1) {
        // A warm hum with a slow breath.
        const double hz = OnLoopGrid(index == 0 ? 110.0 : 130.5);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double breath = 0.8 + 0.2 * std::sin(kTwoPi * 0.5 * t);
            const double v = std::sin(kTwoPi * hz * t) + 0.45 * std::sin(kTwoPi * 2 * hz * t) +
                             0.2 * std::sin(kTwoPi * 3 * hz * t + 0.7) + 0.08 * std::sin(kTwoPi * 5 * hz * t);
            mix.Add(i, static_cast<float>(v * breath), -0.1f);
            mix.Add(i, static_cast<float>(0.6 * std::sin(kTwoPi * (hz + 0.5) * t) * breath), 0.3f);
        }
    } else if (index <= 4) {
        // A bright shimmer: a fifth and an octave over the root, with a gentle vibrato.
        static constexpr std::array<double, 3> kRoots{392.0, 440.0, 493.5};
        const double hz = OnLoopGrid(kRoots[static_cast<std::size_t>(index - 2)]);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double vibrato = 0.004 * std::sin(kTwoPi * 3.0 * t);
            double v = 0.0;
            for (auto [ratio, level] :
                 std::array<std::pair<double, double>, 3>{{{1.0, 1.0}, {1.5, 0.55}, {2.0, 0.4}}}) {
                const double f = OnLoopGrid(hz * ratio);
                v += level * std::sin(kTwoPi * f * t + f / hz * 40.0 * vibrato);
            }
            const double shimmer = 0.75 + 0.25 * std::sin(kTwoPi * 1.5 * t);
            mix.Add(i, static_cast<float>(v * shimmer), index == 3 ? 0.25f : -0.25f);
        }
    } else {
        // An airy whoosh: many quiet partials with random phases, the band swelling and ebbing.
        Lcg random{static_cast<std::uint32_t>(977u * static_cast<std::uint32_t>(index))};
        const double low = index == 5 ? 250.0 : index == 6 ? 380.0 : 520.0;
        std::array<std::pair<double, double>, 48> partials{};
        for (auto& [hz, phase] : partials) {
            hz = OnLoopGrid(low * (1.0 + 1.6 * (0.5 + 0.5 * random.Next())));
            phase = kTwoPi * (0.5 + 0.5 * random.Next());
        }
        for (std::size_t i = 0; i < frames; ++i) {
            if (mix.Stopped(i)) break;
            const double t = static_cast<double>(i) / rate;
            double v = 0.0;
            for (const auto& [hz, phase] : partials)
                v += std::sin(kTwoPi * hz * t + phase);
            const double swell = 0.7 + 0.3 * std::sin(kTwoPi * 0.5 * t);
            mix.Add(i, static_cast<float>(v * swell), 0.0f);
        }
    }
    return Finish("ring_loop_" + std::to_string(index), mix, 0.85f, true);
}

SynthClip Win(int index, int rate, const std::atomic<bool>* stop)
{
    // A rising arpeggio of bells, a different chord for each clip; 2.5 s, the length the sound
    // service's clips are declared with.
    static constexpr std::array<std::array<int, 5>, 3> kArpeggios{{
        {72, 76, 79, 84, 88}, // C major
        {74, 78, 81, 86, 90}, // D major
        {69, 72, 76, 81, 84}, // A minor
    }};
    Mix mix(rate, 2.5, false);
    mix.stop = stop;
    const auto& notes = kArpeggios[static_cast<std::size_t>(index) % kArpeggios.size()];
    for (std::size_t n = 0; n < notes.size(); ++n)
        Bell(mix, 0.11 * static_cast<double>(n), NoteHz(notes[n]), 0.5f,
             -0.5f + 0.25f * static_cast<float>(n), 2.5);
    Bell(mix, 0.7, NoteHz(notes[0] - 12), 0.35f, 0.0f, 1.8);
    return Finish("win_" + std::to_string(index), mix, 0.8f, false);
}

SynthClip Click(int rate)
{
    Mix mix(rate, 0.08, false);
    Lcg random{12345u};
    for (std::size_t i = 0; i < mix.Frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double body = std::exp(-t / 0.012) * std::sin(kTwoPi * 1650.0 * t);
        const double tick = t < 0.003 ? random.Next() * (1.0 - t / 0.003) * 0.6 : 0.0;
        const double fade = std::min(1.0, (0.08 - t) / 0.01);
        mix.Add(i, static_cast<float>((body + tick) * fade), 0.0f);
    }
    return Finish("click", mix, 0.6f, false);
}

SynthClip Beep(const std::string& name, int rate)
{
    Mix mix(rate, 0.15, false);
    for (std::size_t i = 0; i < mix.Frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        mix.Add(i, static_cast<float>(std::sin(kTwoPi * 660.0 * t) * std::sin(kTwoPi * t / 0.3)), 0.0f);
    }
    return Finish(name, mix, 0.3f, false);
}

} // namespace

std::vector<std::string> SoundSynth::Names()
{
    std::vector<std::string> names{"music", "click"};
    for (int i = 0; i < 8; ++i)
        names.push_back("ring_loop_" + std::to_string(i));
    for (int i = 0; i < 3; ++i)
        names.push_back("win_" + std::to_string(i));
    return names;
}

SynthClip SoundSynth::Make(const std::string& name, int sampleRate, bool& known)
{
    return Make(name, sampleRate, known, nullptr);
}

SynthClip SoundSynth::Make(const std::string& name, int sampleRate, bool& known,
                           const std::atomic<bool>* stop)
{
    known = true;
    if (name == "music") return Music(sampleRate, stop);
    if (name == "click") return Click(sampleRate);
    if (name.size() == 11 && name.rfind("ring_loop_", 0) == 0 && name[10] >= '0' && name[10] <= '7')
        return RingLoop(name[10] - '0', sampleRate, stop);
    if (name.size() == 5 && name.rfind("win_", 0) == 0 && name[4] >= '0' && name[4] <= '2')
        return Win(name[4] - '0', sampleRate, stop);
    known = false;
    return Beep(name, sampleRate);
}

std::vector<SynthClip> SoundSynth::MakeAll(int sampleRate)
{
    std::vector<SynthClip> clips;
    for (const std::string& name : Names()) {
        bool known = false;
        clips.push_back(Make(name, sampleRate, known));
    }
    return clips;
}
