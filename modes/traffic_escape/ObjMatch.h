#pragma once
// A small copy of a match car in the slot row. It flies from the board's side into its slot (the row
// moves it), and once paired it sinks out of the row and goes back to its pool.
//
//   FlyOnMatch(isRight)   the pair cleared: sink away (local y to -5 in 4 s), then back to the pool
//   StopFly()             kills the sinking tween (the row is reset while the copy still sinks)
//   slotParent()          the slot the copy sits in (its parent), or null
#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Tweens.h"

namespace Zarvo::TrafficEscape {

class SlotMatch;

class ObjMatch : public engine::Behaviour {
public:
    static constexpr float FLY_OUT_Y = -5.0f;
    static constexpr float FLY_OUT_TIME = 4.0f; // seconds

    int clrID = 0;
    int idSlot = 0;
    bool isRight = false;
    bool isGetOut = false; // sinking away after its pair cleared
    glm::vec3 vecTarget{0.0f};
    glm::vec3 posBegin{0.0f};

    void FlyOnMatch(bool isRight);
    void OnMoveIn(int id);
    void StopFly();
    SlotMatch* slotParent() const;

    void OnDestroy() override { StopFly(); }

private:
    engine::Tweens::TweenPtr m_Tween;
};

} // namespace Zarvo::TrafficEscape
