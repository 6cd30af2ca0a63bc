/*
 * Adds tones and noise into a float buffer of fixed length, then converts it to a 16-bit clip.
 * Samples turns seconds into sample counts and Envelope shapes both ends of each note. Overlapping
 * notes may exceed full scale while mixing, as only ToClip clamps.
 */
#include "engine/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// m_Mix is sized through Samples, which reads m_Frequency, so m_Frequency must stay declared first
// in the class.
AudioSynth::AudioSynth(double seconds, int frequency)
    : m_Frequency(std::max(frequency, 1)), m_Mix(Samples(seconds), 0.0f) {}

size_t AudioSynth::Samples(double seconds) const {
    // Written as a negation so that NaN gives 0 samples too.
    if (!(seconds > 0.0)) return 0;
    return static_cast<size_t>(std::lround(seconds * m_Frequency));
}

float AudioSynth::Envelope(size_t i, size_t n, size_t attack, size_t release) {
    float gain = 1.0f;
    if (attack > 0 && i < attack) gain = static_cast<float>(i) / static_cast<float>(attack);
    // Counts down from n to 1. When the ramps of a short note overlap, the lower gain wins: with n
    // 10, both ramps 8 and i 6, attack gives 0.75 and release 4/8, so 0.5.
    const size_t left = n - i;
    if (release > 0 && left < release)
        gain = std::min(gain, static_cast<float>(left) / static_cast<float>(release));
    return gain;
}

void AudioSynth::Tone(double start, double length, double hz, float level, Wave wave, double attack,
                      double release, double endHz) {
    const size_t from = Samples(start);
    if (from >= m_Mix.size()) return;
    // The check above keeps this subtraction from wrapping. A note cut by the buffer's end still
    // fades out, since its release is measured from the shortened n.
    const size_t n = std::min(Samples(length), m_Mix.size() - from);
    const size_t a = Samples(attack);
    const size_t r = Samples(release);
    const double to = endHz > 0.0 ? endHz : hz;
    double phase = 0.0; // in cycles
    for (size_t i = 0; i < n; ++i) {
        // The slide stops just short of its target: 440 to 880 over 4 samples gives 440, 550, 660,
        // 770.
        const double f = hz + (to - hz) * (static_cast<double>(i) / static_cast<double>(n));
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        phase += f / m_Frequency;
        phase -= std::floor(phase);
        float v = 0.0f;
        switch (wave) {
        case Wave::Sine:
            v = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
            break;
        case Wave::Square:
            v = phase < 0.5 ? 0.6f : -0.6f; // softer than full scale: squares sound loud
            break;
        case Wave::Triangle:
            v = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
            break;
        }
        m_Mix[from + i] += v * level * Envelope(i, n, a, r);
    }
}

void AudioSynth::Noise(double start, double length, float level, double attack, double release,
                       uint32_t seed) {
    const size_t from = Samples(start);
    if (from >= m_Mix.size()) return;
    const size_t n = std::min(Samples(length), m_Mix.size() - from);
    const size_t a = Samples(attack);
    const size_t r = Samples(release);
    // Xorshift never leaves 0, so a zero seed would yield a constant instead of noise.
    uint32_t state = seed ? seed : 1u;
    for (size_t i = 0; i < n; ++i) {
        // xorshift32: the same burst every run
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float v = static_cast<float>(state) / 2147483648.0f - 1.0f;
        m_Mix[from + i] += v * level * Envelope(i, n, a, r);
    }
}

AudioClipRef AudioSynth::ToClip(std::string name) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = m_Frequency;
    clip->samples.resize(m_Mix.size());
    for (size_t i = 0; i < m_Mix.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(std::lround(std::clamp(m_Mix[i], -1.0f, 1.0f) * 32767.0f));
    return clip;
}

} // namespace engine
