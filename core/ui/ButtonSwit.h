#pragma once
// A marker on switch buttons of the scene; it has no behaviour of its own.
#include "core/framework/_BaseBehaviour.h"

namespace Zarvo {

class ButtonSwit : public _BaseBehaviour {};

} // namespace Zarvo
