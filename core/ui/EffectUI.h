#pragma once
// A show or hide transition of a screen object: at once, a canvas-group fade, or a slide in from the
// right and out to the left. A screen object carries zero or more; the last one of an action is used.
//
//   DoShowHide(obj, isShow, onDone)   runs obj's transition of that action, or switches obj at once
//
// Starting a transition of an object kills (without completing) the running transition of the other
// action on it, so a show during a hide ends shown and the killed hide reports nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ease.h"

namespace engine {
class GameObject;
class Sequence;
} // namespace engine

namespace Zarvo {

class EffectUI : public engine::Behaviour {
public:
    enum class ActionType { SHOW = 0, HIDE = 1 };
    enum class EffectType { INSTANTLY = 0, GROUP_CANVAS_FADE = 1, SLIDE_RIGHT_LEFT = 2 };

    ActionType action = ActionType::SHOW;
    EffectType effect = EffectType::INSTANTLY;
    engine::Ease ease = engine::Ease::InQuad;
    float time = 0.3f;
    // Set for each run.
    std::function<void(bool)> onDone;

    // "EffectUI_SHOW{object id}" or "EffectUI_HIDE{object id}".
    std::string EffectID() const;
    static std::string EffectID(const engine::GameObject* object, ActionType action);

    static void DoShowHide(engine::GameObject* object, bool isShow, std::function<void(bool)> onDone);
    // Kills the running transitions of an action on an object, without completing them.
    static void KillEffect(engine::GameObject* object, ActionType action);

    void DoShowHide(bool isShow);
    // Kills this component's running transition, activates the object, and returns a new sequence
    // tagged EffectID.
    std::shared_ptr<engine::Sequence> SetUpEffect();
    std::shared_ptr<engine::Sequence> GroupCanvasFade(float from, float to, float duration,
                                                      engine::Ease curve);
    std::shared_ptr<engine::Sequence> SlideRightToLeft(bool isShow, float duration, engine::Ease curve);
    void TestEffect();

    void OnDestroy() override;
};

} // namespace Zarvo
