#pragma once
// A second challenge configuration asset kind; it has no fields.
#include "core/framework/BaseConfig.h"

namespace Zarvo {

struct ChallengeLevelConfig1 : BaseConfig {
    template <class V> void Visit(V&) {}
};

} // namespace Zarvo
