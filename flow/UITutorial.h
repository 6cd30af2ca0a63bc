#pragma once
// The pointing hand of the first levels, drawn over the board on the tutorial canvas.
//
//   ShowTutorial(canvas, cam, pos)   overlay on, the hand over the world point pos seen through cam,
//                                    bouncing 30 right and 30 down every 0.5 s
//   HideTutorial()                   overlay off, the tutorial over, every in-game button usable again
#include <memory>

#include <glm/glm.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class Camera;
class Tween;
} // namespace engine
namespace engine::UI {
class Canvas;
class RectTransform;
} // namespace engine::UI

namespace Zarvo {

class UITutorial : public _BaseBehaviour {
public:
    static constexpr float BOUNCE = 30.0f;
    static constexpr float BOUNCE_TIME = 0.5f;

    // Editor fields.
    engine::Handle<engine::UI::RectTransform> tutorialHand;
    std::shared_ptr<engine::Tween> m_HandTween;

    void ShowTutorial(engine::UI::Canvas* canvas, engine::Camera* cam, const glm::vec3& pos);
    void HideTutorial();
    // The world point seen through cam, as a point of the canvas's own rectangle.
    static glm::vec2 ConvertWorldToRectTransform(const engine::UI::Canvas* canvas, const engine::Camera* cam,
                                                 const glm::vec3& worldPosition);

    void OnDisable() override;

private:
    void KillBounce();
};

} // namespace Zarvo
