#pragma once
// Asking for memory ahead of use. A board's objects are spread over more memory than the caches hold,
// so a walk over them waits on each cache line in turn unless the next ones are already on their way.
// Only a hint: nothing is read, and a pointer to freed memory is harmless.
#include <cstddef>

namespace engine {

inline void PrefetchLine(const void* p) {
    __builtin_prefetch(p);
}

// Every cache line of *p.
template <class T> void PrefetchWhole(const T* p) {
    const char* const first = reinterpret_cast<const char*>(p);
    for (std::size_t at = 0; at < sizeof(T); at += 64)
        __builtin_prefetch(first + at);
    __builtin_prefetch(first + sizeof(T) - 1);
}

} // namespace engine
