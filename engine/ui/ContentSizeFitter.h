#pragma once
// Sizes its own rectangle to what it holds: the preferred size of the layout group on the same object,
// or of the text label on it. The canvas layout runs it (children before parents) before the groups.
#include "engine/Behaviour.h"

namespace engine::UI {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now.
    void Fit();
};

} // namespace engine::UI
