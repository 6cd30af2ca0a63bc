#pragma once
// One sound request: the clip, whether it loops, and its volume (0 to 1).
#include <utility>

#include "engine/AudioClip.h"

namespace Zarvo {

struct AudioInfo {
    engine::AudioClipRef clip;
    bool isLoop = false;
    float volume = 1.0f;

    AudioInfo(engine::AudioClipRef clip, bool isLoop, float volume)
        : clip(std::move(clip)), isLoop(isLoop), volume(volume) {}
};

} // namespace Zarvo
