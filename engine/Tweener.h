#pragma once
// A tween of one value: a setup step that reads the start value when the tween starts, and an apply step
// that shows the value at an eased progress (0 at the start, 1 at the end; back eases overshoot).
// The Tweens shortcuts build these; a caller may build one for a value of its own:
//
//   auto t = std::make_shared<Tweener>(0.5f, [&](bool relative) { ... }, [&](float p) { ... });
//   Tweens::Add(t);
#include <functional>

#include "engine/Tween.h"

namespace engine {

class Tweener : public Tween {
public:
    using Setup = std::function<void(bool relative)>;
    using Apply = std::function<void(float progress)>;

    Tweener(float duration, Setup setup, Apply apply);

protected:
    void Startup() override;
    void Render(double fromFull, double toFull, bool first) override;

private:
    Setup m_Setup;
    Apply m_Apply;
};

} // namespace engine
