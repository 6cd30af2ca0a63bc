#pragma once
// The game's sounds, made by code: short tones, noise bursts and envelopes, and a looping tune for the
// background. No audio files.
//
//   SynthesiseSoundClips()    every clip, made now
//   OutlineSoundClips()       the same clips by name and length, silent: all a run needs to record and
//                             time its sounds; the sound itself is made when a sink first plays one
//   SynthesiseSoundClip(name) the clip of that name made in full; null for a name not among them
//   GiveEffectClips(sound, clips)  the sound controller's effect clips (the music plays from its own source)
#include <string>

#include "engine/AudioClip.h"

namespace Zarvo {
class SoundController;
}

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
SoundClips OutlineSoundClips();
engine::AudioClipRef SynthesiseSoundClip(const std::string& name);
void GiveEffectClips(SoundController& sound, const SoundClips& clips);

} // namespace Zarvo::App
