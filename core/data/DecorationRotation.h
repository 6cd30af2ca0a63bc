#pragma once
// How a placed decoration is turned about its up axis.

namespace Zarvo {

enum class DecorationRotation { None = 0, DivisibleBy90 = 1, Random = 2 };

} // namespace Zarvo
