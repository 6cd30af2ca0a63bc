/*
 * Init starts one endless tween on the model's local z, so the rocking needs no per-frame code
 * here.
 */
#include "modes/unpuzzle/CarAnimation.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

namespace Zarvo::Unpuzzle {

void CarAnimation::Init() {
    speed = SPEED;
    normalizedTime = engine::Random::value();
    engine::GameObject* model = m_Animator.Get();
    if (!model) return;
    // One leg of the yoyo: 1.0 / 0.8 * 0.5 = 0.625 s. A normalizedTime of 0.4 then delays the
    // start by 0.25 s.
    const float half = IDLE_LENGTH / SPEED * 0.5f;
    auto tween = engine::Tweens::DoLocalMoveZ(model->transform(), -IDLE_RISE, half);
    tween->SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(normalizedTime * half);
}

} // namespace Zarvo::Unpuzzle
