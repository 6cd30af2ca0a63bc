#pragma once
// Base of everything the scene owns: an instance id and a liveness token that handles watch.
//
// Objects and components come and go by the thousand with each board, most of a few sizes: their memory
// is kept for the next of the same size instead of going back to the general heap each time (not
// under AddressSanitizer, which is to see every use after free).
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

// The recycled blocks: free blocks by size in steps of GRAIN bytes, a list per thread, each block holding
// the next. The common case (a block of that size is free) is inline, so a new object of a known type
// costs a few loads and stores. Under ASan freed blocks go back to the heap, so a use after free is
// still caught.
namespace recycled {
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
// Plain data, zero at thread start: read without the guard a thread_local with a constructor needs.
struct FreeList {
    FreeBlock* head;
    std::size_t count;
};
extern __thread FreeList t_Free[CLASSES];

constexpr std::size_t ClassOf(std::size_t size) {
    return (size + GRAIN - 1) / GRAIN;
}
// The heap's side: a block of a size with no free one, a size too large to keep, a list that is full.
void* AllocateNew(std::size_t size);
void FreeToHeap(void* memory) noexcept;

inline void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (RECYCLE && c < CLASSES) {
        FreeList& list = t_Free[c];
        if (FreeBlock* block = list.head) {
            list.head = block->next;
            --list.count;
            return block;
        }
    }
    return AllocateNew(size);
}

inline void Free(void* memory, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (RECYCLE && c < CLASSES) {
        FreeList& list = t_Free[c];
        if (memory && list.count < KEEP) {
            auto* block = static_cast<FreeBlock*>(memory);
            block->next = list.head;
            list.head = block;
            ++list.count;
            return;
        }
    }
    FreeToHeap(memory);
}
} // namespace recycled

// What a handle holds of its target: a flag that falls when the target dies, and a count of the holders
// (the living target and each handle), so it outlives the target while handles remain. Handles are
// copied and read on SDK worker threads too, hence the atomics.
class AliveToken {
public:
    bool alive() const { return m_Alive.load(std::memory_order_acquire); }
    void Retain() { m_Holders.fetch_add(1, std::memory_order_relaxed); }
    void Release() {
        if (m_Holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

private:
    friend class Object;
    AliveToken() = default;
    ~AliveToken() = default;
    std::atomic<std::uint32_t> m_Holders{1};
    std::atomic<bool> m_Alive{true};
};

class Object {
public:
    Object() : m_InstanceId(s_NextInstanceId++) {}
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static void* operator new(std::size_t size) { return recycled::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { recycled::Free(memory, size); }

    int GetInstanceID() const { return m_InstanceId; }
    // False once the object has been destroyed (immediately for DestroyImmediate, at the end of the
    // frame for Destroy).
    bool IsAlive() const { return !m_Dead; }
    // Retained for the caller, null once dead. Made when the first handle asks: most objects never get
    // one, and none is then made or freed.
    AliveToken* RetainAliveToken() const;

protected:
    void MarkDead() {
        m_Dead = true;
        DropToken();
    }

private:
    void DropToken() {
        if (!m_Token) return;
        m_Token->m_Alive.store(false, std::memory_order_release);
        m_Token->Release();
        m_Token = nullptr;
    }

    static inline int s_NextInstanceId = 1;
    mutable AliveToken* m_Token = nullptr;
    int m_InstanceId;
    bool m_Dead = false;
};

// Memory for the small things that come and go with scene objects (their component and child lists,
// liveness tokens) from the same recycled blocks as the objects themselves.
template <class T> struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U> RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Object::operator new(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Object::operator delete(p, n * sizeof(T)); }
    template <class U> bool operator==(const RecycledAllocator<U>&) const noexcept { return true; }
};

inline void* AliveToken::operator new(std::size_t size) {
    return Object::operator new(size);
}
inline void AliveToken::operator delete(void* memory, std::size_t size) noexcept {
    Object::operator delete(memory, size);
}

inline AliveToken* Object::RetainAliveToken() const {
    if (m_Dead) return nullptr;
    if (!m_Token) m_Token = new AliveToken;
    m_Token->Retain();
    return m_Token;
}

} // namespace engine
