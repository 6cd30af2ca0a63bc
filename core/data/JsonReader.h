#pragma once
// Reads a parsed JSON tree into values in the record text form (see JsonWriter), in place.
//
//   JsonReadResult r = JsonReader::ReadInto(tree, record);   // on failure record is unchanged
//
// Records: each member the record visits is looked up by name, exactly first, else ignoring letter case;
// members absent from the text keep their value; members of the text that match nothing are skipped;
// nested records are read into the existing value. Lists are replaced by the text's entries. Tables set the
// text's entries by key and keep their other entries. Null empties text, lists, tables and optionals and
// resets a record to its default. Enumerations read from numbers or (ignoring case) member names.
// A member of a record that cannot be read (a type or range fault anywhere inside it) keeps its value and
// the read goes on; so does a table entry, which is left out. Each such fault is a warning of the result
// naming the member path ("ListLevelHardUnlock[1].mode: ..."). Only a text that is not the value asked
// for as a whole (null, or an array for a record) fails the read.
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/data/JsonTraits.h"
#include "core/util/DateTime.h"
#include "core/util/EnumNames.h"

namespace Zarvo {

struct JsonReadResult {
    bool ok = true;
    std::string error; // what went wrong, naming the member path; never the stored values
    // Members that kept their value (and table entries left out) because they could not be read.
    std::vector<std::string> warnings;

    static JsonReadResult Success() { return {}; }
    static JsonReadResult Failure(std::string message) {
        JsonReadResult result;
        result.ok = false;
        result.error = std::move(message);
        return result;
    }
    explicit operator bool() const { return ok; }
};

class JsonReader {
public:
    using Node = nlohmann::ordered_json;
    enum class NodeKind { Null, Bool, Integer, Unsigned, Float, String, Array, Object, Other };

    explicit JsonReader(const Node& root);

    // Reads root into target; target changes only when the whole read succeeds (copyable types).
    template <class T> static JsonReadResult ReadInto(const Node& root, T& target);

    // Record side: one member of the object being read.
    template <class T> void operator()(std::string_view name, T& field) {
        if (Failed() || !EnterMember(name)) return;
        ReadMember(field);
        Leave();
    }
    // A read-only member: filled in place when the getter hands out a record, list or table by reference,
    // otherwise skipped.
    template <class Getter> void Get(std::string_view name, Getter&& getter);
    template <class Getter, class Setter>
    void Property(std::string_view name, Getter&& getter, Setter&& setter);

    // Reads the current node into value.
    template <class T> void Read(T& value);

    // Current node.
    NodeKind Kind() const;
    const char* KindName() const;
    size_t Size() const; // elements of an array, members of an object, else 0
    void EnterElement(size_t index);
    // Enters the member of the current object with that name (exact, else ignoring case); false when absent.
    bool EnterMember(std::string_view name);
    // Enters the member at that position and gives its name.
    std::string_view EnterMemberAt(size_t index);
    void Leave();

    bool ReadBool(bool& out);
    bool ReadSigned(int64_t min, int64_t max, int64_t& out);
    bool ReadUnsigned(uint64_t max, uint64_t& out);
    bool ReadDouble(double& out);
    bool ReadFloat(float& out);
    bool ReadString(std::string& out);
    bool ReadDateTime(DateTime& out);
    // A number or a numeric text as a signed integer (enumerations).
    bool ReadEnumNumber(int64_t min, int64_t max, int64_t& out);
    bool IsNull() const { return Kind() == NodeKind::Null; }

    // Records the first fault, prefixed with the current member path.
    void Fail(std::string_view problem);
    bool Failed() const { return !m_Error.empty(); }
    JsonReadResult Result() const {
        JsonReadResult result = Failed() ? JsonReadResult::Failure(m_Error) : JsonReadResult::Success();
        result.warnings = m_Warnings;
        return result;
    }

private:
    struct Frame {
        const Node* node;
        std::string_view name; // member name, or empty for an element
        size_t index;          // element index
        size_t cursor;         // next member position expected when this frame is an object
    };

    const Node& Current() const { return *m_Stack.back().node; }
    std::string Path() const;

    // Reads a member whole or not at all: a fault inside leaves it as it was and becomes a warning.
    template <class T> void ReadMember(T& field);
    // Turns the fault just recorded into a warning, so the read goes on.
    void Forgive(std::string_view outcome);
    template <class T> void ReadEnum(T& value);
    template <class T> void ReadRecord(T& value);
    template <class T> void ReadSequence(T& value);
    template <class T> void ReadMap(T& value);
    template <class K> bool ParseKey(std::string_view text, K& key);

    std::vector<Frame> m_Stack;
    std::string m_Error;
    std::vector<std::string> m_Warnings;
};

template <class T> JsonReadResult JsonReader::ReadInto(const Node& root, T& target) {
    JsonReader reader(root);
    if (reader.IsNull()) return JsonReadResult::Failure("the text holds null");
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        T copy(target);
        reader.Read(copy);
        if (!reader.Failed()) target = std::move(copy);
    } else {
        reader.Read(target);
    }
    return reader.Result();
}

template <class Getter> void JsonReader::Get(std::string_view name, Getter&& getter) {
    using R = decltype(getter());
    if constexpr (std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>>) {
        using T = std::remove_cvref_t<R>;
        if constexpr (JsonRecord<T> || JsonMap<T> || JsonSequence<T>) {
            if (Failed() || !EnterMember(name)) return;
            if (!IsNull()) ReadMember(getter());
            Leave();
        }
    }
}

template <class Getter, class Setter>
void JsonReader::Property(std::string_view name, Getter&& getter, Setter&& setter) {
    if (Failed() || !EnterMember(name)) return;
    std::remove_cvref_t<decltype(getter())> value = getter();
    Read(value);
    Leave();
    if (Failed())
        Forgive("it keeps its value");
    else
        setter(std::move(value));
}

template <class T> void JsonReader::ReadMember(T& field) {
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        T copy(field);
        Read(copy);
        if (!Failed()) {
            field = std::move(copy);
            return;
        }
    } else {
        Read(field);
    }
    if (Failed()) Forgive("it keeps its value");
}

template <class T> void JsonReader::Read(T& value) {
    if (Failed()) return;
    if constexpr (JsonAdapter<T>::enabled) {
        JsonAdapter<T>::Read(*this, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        ReadBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            int64_t wide = 0;
            if (ReadSigned(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), wide))
                value = static_cast<T>(wide);
        } else {
            uint64_t wide = 0;
            if (ReadUnsigned(std::numeric_limits<T>::max(), wide)) value = static_cast<T>(wide);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        ReadFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        double wide = 0;
        if (ReadDouble(wide)) value = static_cast<T>(wide);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        ReadDateTime(value);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (IsNull()) {
            value.reset();
        } else {
            if (!value.has_value()) value.emplace();
            Read(*value);
        }
    } else if constexpr (JsonMap<T>) {
        ReadMap(value);
    } else if constexpr (JsonSequence<T>) {
        ReadSequence(value);
    } else if constexpr (detail::IsStdArray<T>::value) {
        if (Kind() != NodeKind::Array) return Fail(std::string("expected an array, found ") + KindName());
        const size_t n = Size() < value.size() ? Size() : value.size();
        for (size_t i = 0; i < n && !Failed(); ++i) {
            EnterElement(i);
            Read(value[i]);
            Leave();
        }
    } else if constexpr (JsonRecord<T>) {
        ReadRecord(value);
    } else if constexpr (JsonVectorLike<T>) {
        constexpr auto n = T::length();
        if (Kind() == NodeKind::Array) {
            // Also the short form [x, y, ...] of configuration files.
            if (Size() != static_cast<size_t>(n))
                return Fail("expected an array of " + std::to_string(n) + " numbers");
            for (int i = 0; i < n && !Failed(); ++i) {
                EnterElement(static_cast<size_t>(i));
                Read(value[i]);
                Leave();
            }
            return;
        }
        if (Kind() != NodeKind::Object) return Fail(std::string("expected an object, found ") + KindName());
        (*this)("x", value.x);
        (*this)("y", value.y);
        if constexpr (n >= 3) (*this)("z", value.z);
        if constexpr (n >= 4) (*this)("w", value.w);
    } else {
        static_assert(detail::ALWAYS_FALSE<T>,
                      "no JSON text form for this type (give it Visit or a JsonAdapter)");
    }
}

template <class T> void JsonReader::ReadEnum(T& value) {
    using U = std::underlying_type_t<T>;
    if constexpr (NamedEnum<T>) {
        if (Kind() == NodeKind::String) {
            std::string text;
            ReadString(text);
            if (const auto member = EnumFromName<T>(text, true)) {
                value = *member;
                return;
            }
        }
    }
    int64_t wide = 0;
    constexpr int64_t min = static_cast<int64_t>(std::numeric_limits<U>::min());
    constexpr int64_t max = (std::is_unsigned_v<U> && sizeof(U) >= sizeof(int64_t))
                                ? std::numeric_limits<int64_t>::max()
                                : static_cast<int64_t>(std::numeric_limits<U>::max());
    if (ReadEnumNumber(min, max, wide)) value = static_cast<T>(static_cast<U>(wide));
}

template <class T> void JsonReader::ReadRecord(T& value) {
    if (IsNull()) {
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
            value = T{};
        else
            Fail("null for a record that has no default");
        return;
    }
    if (Kind() != NodeKind::Object) return Fail(std::string("expected an object, found ") + KindName());
    value.Visit(*this);
}

template <class T> void JsonReader::ReadSequence(T& value) {
    if (IsNull()) {
        value.clear();
        return;
    }
    if (Kind() != NodeKind::Array) return Fail(std::string("expected an array, found ") + KindName());
    // The text is the whole list: entries a constructor put there are not kept beside the saved ones.
    value.clear();
    const size_t n = Size();
    if constexpr (requires { value.reserve(n); }) value.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        EnterElement(i);
        typename T::value_type item{};
        Read(item);
        Leave();
        if (Failed()) return;
        value.push_back(std::move(item));
    }
}

template <class T> void JsonReader::ReadMap(T& value) {
    if (IsNull()) {
        value.clear();
        return;
    }
    if (Kind() != NodeKind::Object) return Fail(std::string("expected an object, found ") + KindName());
    const size_t n = Size();
    for (size_t i = 0; i < n; ++i) {
        const std::string_view keyText = EnterMemberAt(i);
        typename T::key_type key{};
        if (!ParseKey(keyText, key)) {
            Fail("table key does not name a member of the key type");
            Leave();
            Forgive("the entry is left out");
            continue;
        }
        typename T::mapped_type item{};
        Read(item);
        Leave();
        if (Failed()) {
            Forgive("the entry is left out");
            continue;
        }
        value.insert_or_assign(std::move(key), std::move(item));
    }
}

template <class K> bool JsonReader::ParseKey(std::string_view text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = std::string(text);
        return true;
    } else if constexpr (std::is_enum_v<K> || (std::is_integral_v<K> && !std::is_same_v<K, bool>)) {
        if constexpr (NamedEnum<K>) {
            if (const auto member = EnumFromName<K>(text, true)) {
                key = *member;
                return true;
            }
        }
        using U = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                              std::type_identity<K>>::type;
        U number{};
        const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
        key = static_cast<K>(number);
        return true;
    } else {
        static_assert(detail::ALWAYS_FALSE<K>, "table keys must be text, enumerations or integers");
    }
}

} // namespace Zarvo
