#pragma once
// A sound held in memory: mono 16-bit samples at one rate, and a name for the log and the recorder.
// Clips are made by code (AudioSynth) and shared by every source that plays them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int frequency = 22050; // samples per second
    std::vector<int16_t> samples;

    // Seconds of sound; 0 for an empty clip or a rate that makes no sense.
    double length() const { return frequency > 0 ? static_cast<double>(samples.size()) / frequency : 0.0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace engine
