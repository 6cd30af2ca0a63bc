#pragma once
// Building blocks for clips made by code: tones, noise and envelopes mixed into a float buffer, then
// written out as a clip. Times are seconds, frequencies hertz, levels 0 to 1.
//
//   AudioSynth synth(seconds, rate)
//   synth.Tone(start, length, hz, level, wave, attack, release [, endHz])   a note, sliding to endHz
//   synth.Noise(start, length, level, attack, release, seed)              a burst of white noise
//   synth.ToClip(name)                                                    clipped to 16 bits
// Attack and release are linear ramps at the two ends of a note; the note holds its level between.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

enum class Wave { Sine, Square, Triangle };

class AudioSynth {
public:
    AudioSynth(double seconds, int frequency = 22050);

    void Tone(double start, double length, double hz, float level, Wave wave = Wave::Sine,
              double attack = 0.005, double release = 0.05, double endHz = 0.0);
    void Noise(double start, double length, float level, double attack, double release, uint32_t seed);

    AudioClipRef ToClip(std::string name) const;
    int frequency() const { return m_Frequency; }

private:
    // The envelope gain of sample i of a note of n samples.
    static float Envelope(size_t i, size_t n, size_t attack, size_t release);
    size_t Samples(double seconds) const;

    int m_Frequency;
    std::vector<float> m_Mix;
};

} // namespace engine
