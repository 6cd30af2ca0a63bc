#pragma once
// Settings of the daily puzzles, held by GameConfig. No fields yet.

namespace Zarvo {

struct DailyPuzzleConfig {
    // Lets GameConfig read this record (its field stays a ConfigPart in core).
    static void Register();
    template <class V> void Visit(V&) {}
};

} // namespace Zarvo
