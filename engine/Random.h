#pragma once
// The engine's global random source: one shared generator for everything that needs no reproducible
// sequence. Seeded from the system on first use; InitState fixes it (tests, replays).
//
//   Range(int min, int max)       [min, max); min when the range is empty (max <= min)
//   Range(float min, float max)   between the bounds, both included
//   value()                       [0, 1], both included
//   InitState(seed)               reseeds; the same seed gives the same sequence
#include <cstdint>

namespace engine {

class Random {
public:
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static void InitState(int seed);
};

} // namespace engine
