/*
 * Turns a screen size into a positive scale, falling back to 1 on unusable input, so callers can
 * divide by it.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::UI {

float CanvasScaler::ScaleFor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screenSize.x / referenceResolution.x);
    const float logH = std::log2(screenSize.y / referenceResolution.y);
    // Screen 1080x960 against 540x960 gives logs 1 and 0; match 0.5 yields 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

} // namespace engine::UI
