#pragma once
// Queries over indexed lists (anything with size() and operator[]: vectors, deques, arrays, spans) with
// plain index loops. The count is read afresh at every step. The operations that build a list or a map
// come in two forms: one returns a new container, the other clears and refills the caller's container
// and returns it.
//
//   First / Last                 the element at 0 / count - 1 (std::out_of_range on an empty list)
//   Any / All / Find / FindIndex first match; All of an empty list is true, FindIndex gives -1 for none
//   Foreach / Aggregate          in order
//   Max / Min                    the largest / smallest key, first one kept on ties (out_of_range if empty)
//   Sum                          keys added in order in single precision
//   OrderBy                      in-place exchange sort by key (not stable), returns the list
//   Where / Select / ToList / ToDictionary   into a new or the given container
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zarvo::ListQuery {

class ListQueryHelper {
public:
    ListQueryHelper() = delete;

    template <class List> static decltype(auto) First(List& items) {
        if (items.size() == 0) throw std::out_of_range("First: the list is empty");
        return items[0];
    }
    template <class List> static decltype(auto) Last(List& items) {
        if (items.size() == 0) throw std::out_of_range("Last: the list is empty");
        return items[items.size() - 1];
    }

    template <class List, class Func> static bool Any(const List& items, Func&& func) {
        for (size_t i = 0; i < items.size(); ++i)
            if (func(items[i])) return true;
        return false;
    }
    template <class List, class Func> static bool All(const List& items, Func&& func) {
        for (size_t i = 0; i < items.size(); ++i)
            if (!func(items[i])) return false;
        return true;
    }
    // The first match, else a default element (null for pointers).
    template <class List, class Func>
    static auto Find(const List& items, Func&& func) -> std::remove_cvref_t<decltype(items[0])> {
        for (size_t i = 0; i < items.size(); ++i)
            if (func(items[i])) return items[i];
        return {};
    }
    template <class List, class Func> static int FindIndex(const List& items, Func&& func) {
        for (size_t i = 0; i < items.size(); ++i)
            if (func(items[i])) return static_cast<int>(i);
        return -1;
    }

    template <class List, class Action> static void Foreach(List& items, Action&& action) {
        for (size_t i = 0; i < items.size(); ++i)
            action(items[i]);
    }
    template <class List, class Seed, class Accumulator>
    static Seed Aggregate(const List& items, Seed seed, Accumulator&& accumulator) {
        for (size_t i = 0; i < items.size(); ++i)
            seed = accumulator(std::move(seed), items[i]);
        return seed;
    }

    template <class List, class Func> static auto Max(const List& items, Func&& func) {
        if (items.size() == 0) throw std::out_of_range("Max: the list is empty");
        auto result = func(items[0]);
        for (size_t i = 1; i < items.size(); ++i) {
            auto key = func(items[i]);
            if (key > result) result = key;
        }
        return result;
    }
    template <class List, class Func> static auto Min(const List& items, Func&& func) {
        if (items.size() == 0) throw std::out_of_range("Min: the list is empty");
        auto result = func(items[0]);
        for (size_t i = 1; i < items.size(); ++i) {
            auto key = func(items[i]);
            if (key < result) result = key;
        }
        return result;
    }
    template <class List, class Func> static float Sum(const List& items, Func&& func) {
        float sum = 0.0f;
        for (size_t i = 0; i < items.size(); ++i)
            sum += static_cast<float>(func(items[i]));
        return sum;
    }

    // Ascending by key, in place. Equal keys are never swapped with each other, but a smaller key
    // between them can change their order.
    template <class List, class Func> static List& OrderBy(List& items, Func&& func) {
        using std::swap;
        for (size_t i = 0; i < items.size(); ++i) {
            auto a = func(items[i]);
            for (size_t j = i + 1; j < items.size(); ++j) {
                auto k = func(items[j]);
                if (a > k) {
                    swap(items[i], items[j]);
                    a = k;
                }
            }
        }
        return items;
    }

    template <class List, class Func> static auto Where(const List& items, Func&& func) {
        std::vector<Element<List>> results;
        Where(items, results, func);
        return results;
    }
    // Results may be the list itself: then it is filtered in place.
    template <class List, class Results, class Func>
    static Results& Where(const List& items, Results& results, Func&& func) {
        if (SameObject(items, results)) {
            Results kept;
            FillWhere(items, kept, func);
            results = std::move(kept);
            return results;
        }
        results.clear();
        FillWhere(items, results, func);
        return results;
    }

    template <class List, class Func> static auto Select(const List& items, Func&& func) {
        std::vector<std::remove_cvref_t<decltype(func(items[0]))>> results;
        Select(items, results, func);
        return results;
    }
    // Results may be the list itself: then each element is replaced by its projection.
    template <class List, class Results, class Func>
    static Results& Select(const List& items, Results& results, Func&& func) {
        if (SameObject(items, results)) {
            Results projected;
            for (size_t i = 0; i < items.size(); ++i)
                projected.push_back(func(items[i]));
            results = std::move(projected);
            return results;
        }
        results.clear();
        for (size_t i = 0; i < items.size(); ++i)
            results.push_back(func(items[i]));
        return results;
    }

    // Any sequence a range-for walks.
    template <class Source> static auto ToList(const Source& source) {
        std::vector<std::remove_cvref_t<decltype(*std::begin(source))>> results;
        ToList(source, results);
        return results;
    }
    template <class Source, class Results> static Results& ToList(const Source& source, Results& results) {
        if (SameObject(source, results)) return results;
        results.clear();
        for (const auto& item : source)
            results.push_back(item);
        return results;
    }

    // Keys must be distinct: a repeated key throws std::invalid_argument (the entries before it stay).
    template <class List, class KeySelector>
    static auto ToDictionary(const List& items, KeySelector&& keySelector) {
        std::unordered_map<std::remove_cvref_t<decltype(keySelector(items[0]))>, Element<List>> dictionary;
        ToDictionary(items, dictionary, keySelector);
        return dictionary;
    }
    template <class List, class Map, class KeySelector>
    static Map& ToDictionary(const List& items, Map& dictionary, KeySelector&& keySelector) {
        dictionary.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            if (!dictionary.emplace(keySelector(items[i]), items[i]).second)
                throw std::invalid_argument("ToDictionary: a key is repeated");
        }
        return dictionary;
    }

private:
    template <class List> using Element = std::remove_cvref_t<decltype(std::declval<const List&>()[0])>;

    template <class A, class B> static bool SameObject(const A& a, const B& b) {
        return static_cast<const void*>(&a) == static_cast<const void*>(&b);
    }
    template <class List, class Results, class Func>
    static void FillWhere(const List& items, Results& results, Func& func) {
        for (size_t i = 0; i < items.size(); ++i)
            if (func(items[i])) results.push_back(items[i]);
    }
};

} // namespace Zarvo::ListQuery
