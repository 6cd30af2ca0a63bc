#include "engine/Object.h"

#include <new>

namespace engine {
namespace recycled {

__thread FreeList t_Free[CLASSES];

void* AllocateNew(std::size_t size) {
    const std::size_t c = ClassOf(size);
    // Whole grains, so the block fits any size of its class when it comes back.
    return ::operator new(RECYCLE&& c < CLASSES ? c * GRAIN : size);
}

void FreeToHeap(void* memory) noexcept {
    ::operator delete(memory);
}

} // namespace recycled

Object::~Object() {
    DropToken();
}

} // namespace engine
