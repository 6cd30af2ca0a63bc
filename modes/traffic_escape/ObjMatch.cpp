/*
 * Runs the end of a slot copy's life: FlyOnMatch marks it as leaving and starts the sinking tween,
 * whose completion gives the object back, and StopFly drops that tween first on any restart.
 */
#include "modes/traffic_escape/ObjMatch.h"

#include "core/util/PrefabHelper.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "modes/traffic_escape/SlotMatch.h"

namespace Zarvo::TrafficEscape {

void ObjMatch::FlyOnMatch(bool /*isRight*/) {
    StopFly();
    isGetOut = true;
    engine::Transform* t = transform();
    // The completion runs seconds later, when the object may be gone, so it captures a handle and
    // not this.
    const engine::Handle<engine::GameObject> self(gameObject());
    m_Tween = engine::Tweens::DoLocalMoveY(t, FLY_OUT_Y, FLY_OUT_TIME);
    m_Tween->OnComplete([self] {
        if (engine::GameObject* o = self.Get()) PrefabHelper::Destroy(o);
    });
}

void ObjMatch::OnMoveIn(int id) {
    clrID = id;
    isGetOut = false;
}

void ObjMatch::StopFly() {
    if (m_Tween) m_Tween->Kill(false);
    m_Tween.reset();
}

SlotMatch* ObjMatch::slotParent() const {
    const engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<SlotMatch>() : nullptr;
}

} // namespace Zarvo::TrafficEscape
