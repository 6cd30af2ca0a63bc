#include "engine/Object.h"

#include <new>

namespace engine {
namespace {

// Free blocks by size in steps of GRAIN bytes, a list per thread, each block holding the next.
// Under ASan freed blocks go back to the heap, so a use after free is still caught.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_OBJECT_NO_RECYCLE
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ENGINE_OBJECT_NO_RECYCLE)
constexpr bool RECYCLE = false;
#else
constexpr bool RECYCLE = true;
#endif
constexpr std::size_t GRAIN = 16;
constexpr std::size_t CLASSES = 64; // blocks up to 1008 bytes
constexpr std::size_t KEEP = 4096;  // free blocks kept per size; more go back to the heap

struct FreeBlock {
    FreeBlock* next;
};
struct FreeList {
    FreeBlock* head = nullptr;
    std::size_t count = 0;
};
thread_local FreeList t_Free[CLASSES];

std::size_t ClassOf(std::size_t size) {
    return (size + GRAIN - 1) / GRAIN;
}
} // namespace

Object::~Object() {
    DropToken();
}

void* Object::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!RECYCLE || c >= CLASSES) return ::operator new(size);
    FreeList& list = t_Free[c];
    if (FreeBlock* block = list.head) {
        list.head = block->next;
        --list.count;
        return block;
    }
    return ::operator new(c* GRAIN);
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    const std::size_t c = ClassOf(size);
    if (!RECYCLE || c >= CLASSES) {
        ::operator delete(memory);
        return;
    }
    FreeList& list = t_Free[c];
    if (list.count >= KEEP) {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = list.head;
    list.head = block;
    ++list.count;
}

} // namespace engine
