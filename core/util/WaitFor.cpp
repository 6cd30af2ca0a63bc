/*
 * Keeps one wait object per distinct duration for the life of the program and hands out references
 * to it; the callback form is a coroutine that awaits such a shared object first.
 */
#include "core/util/WaitFor.h"

#include <unordered_map>

namespace Zarvo {

namespace {

std::unordered_map<float, engine::WaitForSeconds>& TimeInterval() {
    static std::unordered_map<float, engine::WaitForSeconds> s_TimeInterval = [] {
        std::unordered_map<float, engine::WaitForSeconds> map;
        map.reserve(100);
        return map;
    }();
    return s_TimeInterval;
}

} // namespace

const engine::WaitForEndOfFrame& WaitFor::EndOfFrame() {
    static const engine::WaitForEndOfFrame s_EndOfFrame{};
    return s_EndOfFrame;
}

const engine::WaitForSeconds& WaitFor::Seconds(float seconds) {
    auto& map = TimeInterval();
    const auto it = map.find(seconds);
    if (it != map.end()) return it->second;
    // Rehashing an unordered_map leaves its elements in place and nothing here erases one, so
    // references handed out earlier stay valid as durations are added.
    return map.emplace(seconds, engine::WaitForSeconds{seconds}).first->second;
}

engine::Routine WaitFor::Seconds(float seconds, std::function<void()> callback) {
    co_await Seconds(seconds);
    if (callback) callback();
}

} // namespace Zarvo
