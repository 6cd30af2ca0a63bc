#pragma once
// Clips the drawing of everything below its object to its rectangle (axis-aligned on screen), and the
// pointer likewise: what lies outside can neither be seen nor hit.
#include "engine/Behaviour.h"

namespace engine::UI {

class RectMask2D : public Behaviour {};

} // namespace engine::UI
