#include "app/SoundClips.h"

#include <cmath>

#include "core/ui/SoundController.h"
#include "engine/AudioSynth.h"

namespace Zarvo::App {
namespace {

using engine::AudioSynth;
using engine::Wave;

constexpr int RATE = 22050;
constexpr double BEAT = 0.25; // of the music

// Equal-tempered pitch of a note counted in semitones from A4.
double Note(int semitones) {
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

// A short click with a falling blip: the car answers the finger.
void TapCar(AudioSynth& s) {
    s.Noise(0.0, 0.015, 0.35f, 0.0, 0.012, 17);
    s.Tone(0.0, 0.09, 900.0, 0.5f, Wave::Triangle, 0.002, 0.06, 500.0);
}

// A whoosh: noise swelling and fading under a rising tone.
void CarOut(AudioSynth& s) {
    s.Noise(0.0, 0.35, 0.25f, 0.12, 0.2, 29);
    s.Tone(0.0, 0.35, 300.0, 0.3f, Wave::Sine, 0.05, 0.2, 700.0);
}

// Two bright notes, the second a fourth up.
void Coin(AudioSynth& s) {
    s.Tone(0.0, 0.07, Note(26), 0.45f, Wave::Square, 0.002, 0.02);
    s.Tone(0.06, 0.19, Note(31), 0.45f, Wave::Square, 0.002, 0.15);
}

// Pops of noise spread over half a second, with a sparkle on top.
void Confetti(AudioSynth& s) {
    for (int i = 0; i < 6; ++i)
        s.Noise(0.08 * i, 0.06, 0.4f - 0.05f * i, 0.0, 0.05, 101u + static_cast<uint32_t>(i));
    s.Tone(0.0, 0.6, 1800.0, 0.12f, Wave::Sine, 0.01, 0.4, 2600.0);
}

// Three falling notes and a low end.
void Lose(AudioSynth& s) {
    const int notes[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i)
        s.Tone(0.18 * i, 0.18, Note(notes[i]), 0.4f, Wave::Triangle, 0.005, 0.06);
    s.Tone(0.54, 0.36, Note(-2), 0.45f, Wave::Triangle, 0.005, 0.3, Note(-5));
}

// A soft tick for buttons.
void Navigation(AudioSynth& s) {
    s.Tone(0.0, 0.06, 1200.0, 0.35f, Wave::Sine, 0.002, 0.045);
}

// A rising major arpeggio ending on a held chord.
void Win(AudioSynth& s) {
    const int notes[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        s.Tone(0.1 * i, 0.12, Note(notes[i]), 0.35f, Wave::Square, 0.004, 0.04);
    for (const int n : {3, 7, 10, 15})
        s.Tone(0.4, 0.7, Note(n), 0.14f, Wave::Triangle, 0.01, 0.45);
}

// Four bars of a gentle tune over a bass line; it ends where it starts, so the loop is seamless.
void Music(AudioSynth& s) {
    const int melody[] = {3, 7, 10, 7, 5, 8, 12, 8, 2, 5, 10, 5, 3, 7, 10, 15};
    const int bass[] = {-21, -16, -23, -18};
    for (int i = 0; i < 16; ++i)
        s.Tone(BEAT * 2 * i, BEAT * 1.6, Note(melody[i]), 0.16f, Wave::Triangle, 0.01, 0.2);
    for (int i = 0; i < 4; ++i)
        s.Tone(BEAT * 8 * i, BEAT * 7.5, Note(bass[i]), 0.18f, Wave::Sine, 0.02, 0.3);
}

struct Recipe {
    const char* name;
    double seconds;
    void (*make)(AudioSynth&);
};

// In the order of SoundClips.
constexpr Recipe RECIPES[] = {
    {"tap_car", 0.09, TapCar}, {"car_out", 0.35, CarOut},
    {"coin", 0.25, Coin},      {"confetti", 0.6, Confetti},
    {"lose", 0.9, Lose},       {"navigation", 0.06, Navigation},
    {"win", 1.1, Win},         {"music", BEAT * 2 * 16, Music},
};

engine::AudioClipRef Synthesise(const Recipe& recipe) {
    AudioSynth s(recipe.seconds, RATE);
    recipe.make(s);
    return s.ToClip(recipe.name);
}

// As long as the synthesiser makes it, all silence.
engine::AudioClipRef Outline(const Recipe& recipe) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = recipe.name;
    clip->frequency = RATE;
    clip->samples.resize(static_cast<size_t>(std::lround(recipe.seconds * RATE)));
    return clip;
}

template <class Make> SoundClips Clips(Make make) {
    const auto& r = RECIPES;
    return {make(r[0]), make(r[1]), make(r[2]), make(r[3]), make(r[4]), make(r[5]), make(r[6]), make(r[7])};
}

} // namespace

SoundClips SynthesiseSoundClips() {
    return Clips(Synthesise);
}

SoundClips OutlineSoundClips() {
    return Clips(Outline);
}

engine::AudioClipRef SynthesiseSoundClip(const std::string& name) {
    for (const Recipe& recipe : RECIPES)
        if (name == recipe.name) return Synthesise(recipe);
    return nullptr;
}

void GiveEffectClips(SoundController& sound, const SoundClips& clips) {
    sound.soundCarOut = clips.carOut;
    sound.soundCoin = clips.coin;
    sound.soundConfetti = clips.confetti;
    sound.soundLose = clips.lose;
    sound.soundNavigation = clips.navigation;
    sound.soundTapCar = clips.tapCar;
    sound.soundWin = clips.win;
}

} // namespace Zarvo::App
