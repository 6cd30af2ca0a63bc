#include "app/SoundClips.h"

#include <cmath>

#include "engine/AudioSynth.h"

namespace Zarvo::App {
namespace {

using engine::AudioSynth;
using engine::Wave;

constexpr int RATE = 22050;

// Equal-tempered pitch of a note counted in semitones from A4.
double Note(int semitones) {
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

// A short click with a falling blip: the car answers the finger.
engine::AudioClipRef TapCar() {
    AudioSynth s(0.09, RATE);
    s.Noise(0.0, 0.015, 0.35f, 0.0, 0.012, 17);
    s.Tone(0.0, 0.09, 900.0, 0.5f, Wave::Triangle, 0.002, 0.06, 500.0);
    return s.ToClip("tap_car");
}

// A whoosh: noise swelling and fading under a rising tone.
engine::AudioClipRef CarOut() {
    AudioSynth s(0.35, RATE);
    s.Noise(0.0, 0.35, 0.25f, 0.12, 0.2, 29);
    s.Tone(0.0, 0.35, 300.0, 0.3f, Wave::Sine, 0.05, 0.2, 700.0);
    return s.ToClip("car_out");
}

// Two bright notes, the second a fourth up.
engine::AudioClipRef Coin() {
    AudioSynth s(0.25, RATE);
    s.Tone(0.0, 0.07, Note(26), 0.45f, Wave::Square, 0.002, 0.02);
    s.Tone(0.06, 0.19, Note(31), 0.45f, Wave::Square, 0.002, 0.15);
    return s.ToClip("coin");
}

// Pops of noise spread over half a second, with a sparkle on top.
engine::AudioClipRef Confetti() {
    AudioSynth s(0.6, RATE);
    for (int i = 0; i < 6; ++i)
        s.Noise(0.08 * i, 0.06, 0.4f - 0.05f * i, 0.0, 0.05, 101u + static_cast<uint32_t>(i));
    s.Tone(0.0, 0.6, 1800.0, 0.12f, Wave::Sine, 0.01, 0.4, 2600.0);
    return s.ToClip("confetti");
}

// Three falling notes and a low end.
engine::AudioClipRef Lose() {
    AudioSynth s(0.9, RATE);
    const int notes[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i)
        s.Tone(0.18 * i, 0.18, Note(notes[i]), 0.4f, Wave::Triangle, 0.005, 0.06);
    s.Tone(0.54, 0.36, Note(-2), 0.45f, Wave::Triangle, 0.005, 0.3, Note(-5));
    return s.ToClip("lose");
}

// A soft tick for buttons.
engine::AudioClipRef Navigation() {
    AudioSynth s(0.06, RATE);
    s.Tone(0.0, 0.06, 1200.0, 0.35f, Wave::Sine, 0.002, 0.045);
    return s.ToClip("navigation");
}

// A rising major arpeggio ending on a held chord.
engine::AudioClipRef Win() {
    AudioSynth s(1.1, RATE);
    const int notes[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        s.Tone(0.1 * i, 0.12, Note(notes[i]), 0.35f, Wave::Square, 0.004, 0.04);
    for (const int n : {3, 7, 10, 15})
        s.Tone(0.4, 0.7, Note(n), 0.14f, Wave::Triangle, 0.01, 0.45);
    return s.ToClip("win");
}

// Four bars of a gentle tune over a bass line; it ends where it starts, so the loop is seamless.
engine::AudioClipRef Music() {
    constexpr double BEAT = 0.25;
    const int melody[] = {3, 7, 10, 7, 5, 8, 12, 8, 2, 5, 10, 5, 3, 7, 10, 15};
    const int bass[] = {-21, -16, -23, -18};
    AudioSynth s(BEAT * 2 * 16, RATE);
    for (int i = 0; i < 16; ++i)
        s.Tone(BEAT * 2 * i, BEAT * 1.6, Note(melody[i]), 0.16f, Wave::Triangle, 0.01, 0.2);
    for (int i = 0; i < 4; ++i)
        s.Tone(BEAT * 8 * i, BEAT * 7.5, Note(bass[i]), 0.18f, Wave::Sine, 0.02, 0.3);
    return s.ToClip("music");
}

} // namespace

SoundClips SynthesiseSoundClips() {
    return {TapCar(), CarOut(), Coin(), Confetti(), Lose(), Navigation(), Win(), Music()};
}

} // namespace Zarvo::App
