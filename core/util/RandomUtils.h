#pragma once
// Static sampling and shuffling. The shuffles share one generator; the seeded calls replace it and the
// replacement stays, so a later Shuffle continues the sequence of the most recent seeded call.
//
//   Sample(list)                      element at engine::Random::Range(0, count); throws when empty
//   SampleWithSeed(list, seed)        installs a generator seeded with seed, returns element Next(count)
//   Shuffle(list)                     in place with the shared generator
//   ShuffleWithSeed(list, seed)       installs a generator seeded with seed, then shuffles with it
//   Shift(array, k)                   new array rotated right by k, 0 <= k <= size (else std::out_of_range)
//   WeightRandom(weights)             as RandomPro::WeightRandom, threshold from the engine's float range
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/util/PlatformRandom.h"
#include "core/util/RandomPro.h"
#include "engine/Random.h"

namespace Zarvo {

class RandomUtils {
public:
    RandomUtils() = delete;

    template <class T> static T Sample(const std::vector<T>& list) {
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        if (list.empty()) throw std::out_of_range("RandomUtils.Sample: empty list");
        return list[static_cast<size_t>(index)];
    }

    template <class T> static T SampleWithSeed(const std::vector<T>& list, int32_t seed) {
        Reseed(seed);
        const int32_t index = Rng().Next(static_cast<int32_t>(list.size()));
        if (list.empty()) throw std::out_of_range("RandomUtils.SampleWithSeed: empty list");
        return list[static_cast<size_t>(index)];
    }

    template <class T> static void Shuffle(std::vector<T>& list) {
        RandomPro::ShuffleWith(Rng(), list.begin(), list.size());
    }
    template <class T> static void Shuffle(std::span<T> list) {
        RandomPro::ShuffleWith(Rng(), list.begin(), list.size());
    }

    template <class T> static void ShuffleWithSeed(std::vector<T>& list, int32_t seed) {
        Reseed(seed);
        Shuffle(list);
    }

    template <class T> static std::vector<T> Shift(const std::vector<T>& array, int k) {
        const size_t length = array.size();
        if (k < 0 || static_cast<size_t>(k) > length)
            throw std::out_of_range("RandomUtils.Shift: k outside 0..length");
        std::vector<T> shifted(array);
        for (size_t i = 0; i < length; ++i) {
            size_t target = i + static_cast<size_t>(k);
            if (target >= length) target -= length;
            shifted[target] = array[i];
        }
        return shifted;
    }

    static int WeightRandom(std::span<const float> listWeight);

private:
    // The shared generator, created unseeded on first use and replaced by the seeded calls.
    static PlatformRandom& Rng();
    static void Reseed(int32_t seed);
};

} // namespace Zarvo
