#pragma once
// Settings of the unpuzzle mode, held by GameConfig. No fields yet.

namespace Zarvo::Unpuzzle {

struct UnpuzzleConfig {
    // Lets GameConfig read this record (its field stays a ConfigPart in core).
    static void Register();
    template <class V> void Visit(V&) {}
};

} // namespace Zarvo::Unpuzzle
