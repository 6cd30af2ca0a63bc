#include "engine/RunContext.h"

#include <vector>

namespace engine {
namespace {
struct Made {
    void* object;
    void (*destroy)(void*);
    void** owner; // the slot's cached pointer, cleared before the object goes
};

std::vector<Made>& Slots() {
    static std::vector<Made> s_Slots;
    return s_Slots;
}
} // namespace

void RunContext::Make(Slot& slot, void* (*create)(), void (*destroy)(void*)) {
    // Constructed before it is listed: a constructor may itself ask for slots, which then go after it.
    void* object = create();
    slot.object = object;
    Slots().push_back({object, destroy, &slot.object});
}

void RunContext::Reset() {
    // Newest first: a slot may hold on to older ones until it goes. A destructor that asks for a slot
    // already gone makes a new one, and that goes in the same reset.
    std::vector<Made>& slots = Slots();
    while (!slots.empty()) {
        const Made made = slots.back();
        slots.pop_back();
        *made.owner = nullptr;
        made.destroy(made.object);
    }
}

int RunContext::SlotCount() {
    return static_cast<int>(Slots().size());
}

} // namespace engine
