#pragma once
// The scale factor of a root canvas: fixed, or from the screen size against a reference resolution.
#include <glm/vec2.hpp>

#include "engine/Behaviour.h"

namespace engine::UI {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    static constexpr glm::vec2 DEFAULT_REFERENCE_RESOLUTION{540.0f, 960.0f};

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // ConstantPixelSize: canvas units per screen pixel.
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    // 0 follows the width, 1 the height, between them a blend (in log space).
    float matchWidthOrHeight = 0.0f;

    // The scale for a screen of that size; 1 for an unusable size or reference.
    float ScaleFor(glm::vec2 screenSize) const;
};

} // namespace engine::UI
