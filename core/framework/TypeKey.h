#pragma once
// A key per type that needs no complete type: the address of a static that each TypeKeyOf<T> owns.
// The registries key on it, so a lower room can look up a type it only forward-declares.
#include <string_view>

namespace Zarvo {

using TypeKey = const void*;

template <class T> TypeKey TypeKeyOf() {
    static char key = 0; // writable, so no two types can share one constant
    return &key;
}

// The type's name as the compiler spells it, for messages only.
template <class T> constexpr std::string_view TypeKeyName() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr auto start = pretty.find(marker);
    if constexpr (start == std::string_view::npos) {
        return pretty;
    } else {
        constexpr auto from = start + marker.size();
        constexpr auto end = pretty.find_first_of(";]", from);
        return pretty.substr(from, end - from);
    }
}

} // namespace Zarvo
