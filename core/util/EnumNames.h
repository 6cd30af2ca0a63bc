#pragma once
// Member names of enumerations, for texts that name members (table keys of saved records, logs).
//
// An enumeration opts in with a function found by argument-dependent lookup, beside it:
//   constexpr auto EnumEntries(SkillType) {
//       return std::array<EnumEntry<SkillType>, 3>{{{SkillType::None, "None"}, {SkillType::Hint, "Hint"},
//                                                   {SkillType::Helicopter, "Helicopter"}}};
//   }
// (for an enumeration nested in a class, as a friend in that class).
//
//   EnumToName(value)                 the member's name, nothing for a value that has none
//   EnumFromName<E>(name, ignoreCase) the member of that name, nothing when there is none
#include <optional>
#include <string_view>
#include <type_traits>

namespace Zarvo {

template <class E> struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumEntries(E{});
};

template <NamedEnum E> std::optional<std::string_view> EnumToName(E value) {
    for (const auto& entry : EnumEntries(E{})) {
        if (entry.value == value) return entry.name;
    }
    return std::nullopt;
}

namespace detail {
// ASCII letters compared without case; other bytes exactly.
inline bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
} // namespace detail

template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
    const auto entries = EnumEntries(E{});
    for (const auto& entry : entries) {
        if (entry.name == name) return entry.value;
    }
    if (ignoreCase) {
        for (const auto& entry : entries) {
            if (detail::AsciiEqualsIgnoreCase(entry.name, name)) return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace Zarvo
