/*
 * Plays both tilts through one shared sequence: a pivot turns to an angle, a callback runs at the
 * turning point, the pivot turns back to zero and the completion follows. The bump and the shake
 * differ in angle, time and id, and in what happens at the turning point.
 */
#include "modes/drive_out/CarAnimation.h"

#include "core/data/GameConfig.h"
#include "core/framework/EventController.h"
#include "core/ui/CarEmote.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

namespace Zarvo::DriveOut {

// The time is for one direction: the hit comes at 0.15 s and the completion at 0.3 s.
void CarAnimation::MoveHitNextCar(std::function<void()> onHit, std::function<void()> onComplete) {
    CarHitSequence(m_MoveHitAngle, MOVE_HIT_TIME, std::move(onHit), std::move(onComplete),
                   TWEEN_MOVE_HIT_NEXT_CAR);
}

void CarAnimation::OnBeHit(std::function<void()> onComplete) {
    const engine::Handle<CarAnimation> self(this);
    auto onTurn = [self] {
        if (!self) return;
        engine::ParticleSystem* hit = self->m_CarHitParticle.Get();
        if (hit) hit->Play();
        if (Zarvo::CarEmote* emote = self->gameObject()->GetComponent<Zarvo::CarEmote>()) {
            // The emote appears above the hit effect, or above the car itself when no effect is
            // set.
            const glm::vec3 at =
                (hit ? hit->transform() : self->transform())->position() + ANGRY_EMOTE_OFFSET;
            emote->SpawnEmote(at, Zarvo::CarEmote::PickEmote(Config()->ListEmoteAngry), ANGRY_EMOTE_TURN,
                              true);
        }
        EventController::RaiseEvent(VIBRATE_HEAVY, EventParam());
    };
    CarHitSequence(m_BeHitAngle, BE_HIT_TIME, onTurn, std::move(onComplete), TWEEN_BE_HIT);
}

void CarAnimation::CarHitSequence(const glm::vec3& angle, float duration, std::function<void()> callback,
                                  std::function<void()> onComplete, const std::string& id) {
    engine::GameObject* model = m_Model.Get();
    engine::GameObject* helper = m_AnimationHelper.Get();
    if (!model || !helper) {
        // Nothing to tilt: the order still completes, so the car does not stay "moving".
        if (callback) callback();
        if (onComplete) onComplete();
        return;
    }
    // The tween turns only the pivot, so the body has to hang under it before the sequence starts.
    model->transform()->SetParent(helper->transform(), true);
    auto sequence = engine::Tweens::CreateSequence();
    auto there = engine::Tweens::DoLocalRotate(helper->transform(), angle, duration);
    there->SetEase(engine::Ease::Linear);
    auto back = engine::Tweens::DoLocalRotate(helper->transform(), glm::vec3(0.0f), duration);
    back->SetEase(engine::Ease::Linear);
    sequence->Append(there);
    // Appended between the two turns, which is what places the callback at the full tilt.
    sequence->AppendCallback(std::move(callback));
    sequence->Append(back);
    sequence->SetId(id);
    sequence->SetTarget(gameObject());
    const engine::Handle<CarAnimation> self(this);
    sequence->OnComplete([self, onComplete = std::move(onComplete)] {
        if (self) {
            if (engine::GameObject* body = self->m_Model.Get())
                body->transform()->SetParent(self->transform(), true);
        }
        // Called even if this component is gone, so the caller's function must check its own
        // objects, as the ones in Car do through handles.
        if (onComplete) onComplete();
    });
}

} // namespace Zarvo::DriveOut
