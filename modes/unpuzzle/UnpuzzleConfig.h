#pragma once
// Settings of the unpuzzle mode, held by GameConfig. No fields yet.

namespace Zarvo::Unpuzzle {

struct UnpuzzleConfig {
    template <class V> void Visit(V&) {}
};

} // namespace Zarvo::Unpuzzle
