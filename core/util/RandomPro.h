#pragma once
// A generator object for reproducible content: the same seed and the same draws in the same order give the
// same results. Every draw goes through one PlatformRandom.
//
//   RandomPro() / RandomPro(seed)   unseeded (differs per run) / reproducible
//   RangeFromTo(min, max)           int in [min, max]
//   Range(int min, int max)         int in [min, max); min when equal (still one draw)
//   Range(float min, float max)     (max - min) * s + min, s = NextDouble() in single precision
//   BinaryChoice()                  true when Next(0, 2) is 1
//   InsideUnitSphere()              each axis 2 s - 1, in [-1, 1)
//   WeightRandom(weights)           index picked in proportion to the weights; 0 for an empty or all-zero
//                                   list, never a zero weight when any weight is positive (a threshold
//                                   rounded up to the total picks 0, or the first positive weight)
//   WeightRandom(dict)              the (key, weight) entry at the index WeightRandom picks, in iteration
//   order Sample(list)                    element at Range(0, count); throws std::out_of_range when empty
//   SampleWhere(list, filter)       random element passing filter, T{} when none does
//   Shuffle(list)                   in place, count - 1 draws
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/util/PlatformRandom.h"

namespace Zarvo {

// A container of (key, float weight) entries: a map or a list of pairs.
template <class Dict>
concept WeightDictionary = requires(const Dict& dict) {
    {std::begin(dict)->first};
    {static_cast<float>(std::begin(dict)->second)};
    {std::end(dict)};
};

class RandomPro {
public:
    RandomPro();
    explicit RandomPro(int32_t seed);

    int32_t RangeFromTo(int32_t min, int32_t max);
    int32_t Range(int32_t min, int32_t max);
    float Range(float min, float max);
    bool BinaryChoice();
    glm::vec3 InsideUnitSphere();

    int WeightRandom(std::span<const float> listWeight);
    // The weighted pick both generators share; draw(sum) gives the threshold in [0, sum].
    template <class Draw> static int PickByWeight(std::span<const float> listWeight, Draw&& draw) {
        double sum = 0.0;
        for (const float weight : listWeight)
            sum += weight;
        const float threshold = draw(static_cast<float>(sum));
        float running = 0.0f;
        for (size_t i = 0; i < listWeight.size(); ++i) {
            running += listWeight[i];
            if (threshold < running) return static_cast<int>(i);
        }
        // A threshold that rounding carried up to the running total matches no weight: it goes to index 0,
        // or to the first weight that can be picked when index 0 cannot. Empty or all-zero lists give 0.
        if (listWeight.empty() || listWeight[0] > 0.0f) return 0;
        for (size_t i = 1; i < listWeight.size(); ++i)
            if (listWeight[i] > 0.0f) return static_cast<int>(i);
        return 0;
    }

    template <WeightDictionary Dict> auto WeightRandom(const Dict& dictWeight) {
        using Key = std::remove_cvref_t<decltype(std::begin(dictWeight)->first)>;
        std::vector<float> weights;
        for (const auto& entry : dictWeight)
            weights.push_back(static_cast<float>(entry.second));
        const int index = WeightRandom(std::span<const float>(weights));
        if (weights.empty()) throw std::out_of_range("RandomPro.WeightRandom: empty dictionary");
        auto it = std::begin(dictWeight);
        std::advance(it, index);
        return std::pair<Key, float>(it->first, static_cast<float>(it->second));
    }

    // The draw is made before the emptiness check, so a caught failure leaves the sequence where the
    // non-failing path would.
    template <class T> T Sample(const std::vector<T>& list) {
        const int32_t index = Range(0, static_cast<int32_t>(list.size()));
        if (list.empty()) throw std::out_of_range("RandomPro.Sample: empty list");
        return list[static_cast<size_t>(index)];
    }

    template <class T, class Filter> T SampleWhere(const std::vector<T>& list, Filter&& filter) {
        m_ListIndex.clear();
        if (list.empty()) return T{};
        m_ListIndex.reserve(list.size());
        for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i)
            m_ListIndex.push_back(i);
        Shuffle(m_ListIndex);
        for (const int32_t index : m_ListIndex) {
            const T& element = list[static_cast<size_t>(index)];
            if (filter(element)) return element;
        }
        return T{};
    }

    template <class T> void Shuffle(std::vector<T>& list) { ShuffleWith(m_RNG, list.begin(), list.size()); }
    template <class T> void Shuffle(std::span<T> list) { ShuffleWith(m_RNG, list.begin(), list.size()); }

    // The shuffle every class here shares: n from count down to 2, swap Next(n) with n - 1.
    template <class It> static void ShuffleWith(PlatformRandom& rng, It first, size_t count) {
        auto n = static_cast<int32_t>(count);
        while (n > 1) {
            const int32_t k = rng.Next(n);
            --n;
            std::iter_swap(first + k, first + n);
        }
    }

private:
    float NextFloat();

    PlatformRandom m_RNG;
    std::vector<int32_t> m_ListIndex;
};

} // namespace Zarvo
