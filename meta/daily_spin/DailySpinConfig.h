#pragma once
// Settings of the daily spin, held by GameConfig. No fields yet.

namespace Zarvo {

struct DailySpinConfig {
    template <class V> void Visit(V&) {}
};

} // namespace Zarvo
