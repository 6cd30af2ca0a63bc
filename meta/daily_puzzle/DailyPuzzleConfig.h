#pragma once
// Settings of the daily puzzles, held by GameConfig. No fields yet.

namespace Zarvo {

struct DailyPuzzleConfig {
    template <class V> void Visit(V&) {}
};

} // namespace Zarvo
