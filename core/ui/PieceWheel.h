#pragma once
// The view of one piece of a prize wheel; its owner fills the icon and the amount.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zarvo {

class PieceWheel : public engine::Behaviour {
public:
    engine::Handle<engine::UI::Image> icon;
    engine::Handle<engine::UI::Text> amount;
};

} // namespace Zarvo
