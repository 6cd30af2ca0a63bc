#pragma once
// The countdown number on a hidden car's cover. The board has no text in the world, so the number is
// shown as that many pips (up to MAX_PIPS; more show as MAX_PIPS); `text` keeps the number as written.
#include <string>
#include <vector>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace Zarvo::Unpuzzle {

class CountLabel : public _BaseBehaviour {
public:
    static constexpr int MAX_PIPS = 9;

    std::string text;
    std::vector<engine::Handle<engine::GameObject>> pips;

    void SetText(const std::string& value);
};

} // namespace Zarvo::Unpuzzle
