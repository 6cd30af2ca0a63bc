#pragma once
// The lock on the row's last slot. Released after a press on its collider, it opens the slot for a
// ticket (when tickets pay) or after a rewarded ad watched to its end; while the level is over or
// anything covers the board it does nothing.
#include "core/framework/_BaseBehaviour.h"
#include "engine/PointerEvents.h"

namespace Zarvo::TrafficEscape {

class SlotMatch;

class LockButton : public _BaseBehaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    static constexpr const char* POSITION_ADD_SLOT = "addSlot";

    void OnPointerDown() override {}
    void OnPointerUp() override { Press(); }

    // The press: pays and opens the enclosing slot.
    void Press();
    SlotMatch* Slot() const;

private:
    bool m_IsAdPending = false;
};

} // namespace Zarvo::TrafficEscape
