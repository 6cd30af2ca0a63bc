/*
 * Turns the first n pips on and the others off, with n parsed from the text and clamped.
 */
#include "modes/unpuzzle/CountLabel.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace Zarvo::Unpuzzle {

void CountLabel::SetText(const std::string& value) {
    text = value;
    int n = 0;
    try {
        // Text with no leading number, or one too large for int, throws and counts as 0 pips.
        n = std::stoi(value);
    } catch (...) {
        n = 0;
    }
    n = std::clamp(n, 0, MAX_PIPS);
    for (size_t i = 0; i < pips.size(); ++i)
        if (engine::GameObject* pip = pips[i].Get()) pip->SetActive(static_cast<int>(i) < n);
}

} // namespace Zarvo::Unpuzzle
