#pragma once
// The game's sounds, made by code at start: short tones, noise bursts and envelopes, and a looping tune
// for the background. No audio files.
#include "engine/AudioClip.h"

namespace Zarvo::App {

struct SoundClips {
    engine::AudioClipRef tapCar;
    engine::AudioClipRef carOut;
    engine::AudioClipRef coin;
    engine::AudioClipRef confetti;
    engine::AudioClipRef lose;
    engine::AudioClipRef navigation;
    engine::AudioClipRef win;
    engine::AudioClipRef music; // loops
};

SoundClips SynthesiseSoundClips();

} // namespace Zarvo::App
