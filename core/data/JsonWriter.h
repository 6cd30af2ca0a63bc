#pragma once
// Writes values in the record text form: compact JSON (no blanks), members in Visit order.
//
//   JsonWriter w; w.Write(record); std::string text = w.TakeText();
//
// Forms: integers and enumerations (their underlying integer) as numbers; bool; strings with JSON escapes
// (invalid UTF-8 becomes U+FFFD so the text always reads back); float and double in their shortest
// round-trip form with ".0" added to whole numbers ("0.1", "1.0", "-0.0", "1E+07"), NaN and infinities as
// the strings "NaN", "Infinity", "-Infinity"; DateTime as ISO 8601 text; an empty optional as null; lists
// and arrays as arrays; tables as objects (keys: text as it is, enumerations by member name in the
// enumeration's declared order, numbers in decimal); records (Visit) and glm-style vectors as objects.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/data/JsonTraits.h"
#include "core/util/DateTime.h"
#include "core/util/EnumNames.h"

namespace Zarvo {

class JsonWriter {
public:
    // Record side: one member of the object being written.
    template <class T> void operator()(std::string_view name, const T& value) {
        Key(name);
        Write(value);
    }
    template <class Getter> void Get(std::string_view name, Getter&& getter) {
        Key(name);
        Write(getter());
    }
    template <class Getter, class Setter> void Property(std::string_view name, Getter&& getter, Setter&&) {
        Key(name);
        Write(getter());
    }

    // Any value of a known kind.
    template <class T> void Write(const T& value);

    void WriteNull();
    void WriteBool(bool value);
    void WriteInt(int64_t value);
    void WriteUInt(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteString(std::string_view value);
    void WriteDateTime(const DateTime& value);
    void BeginObject();
    void Key(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    const std::string& Text() const { return m_Text; }
    std::string TakeText() { return std::move(m_Text); }

    // The number forms alone (without quotes for NaN and the infinities).
    static void AppendFloat(std::string& out, float value);
    static void AppendDouble(std::string& out, double value);
    // A JSON string literal with its quotes.
    static void AppendQuoted(std::string& out, std::string_view text);

private:
    void BeforeValue();

    template <class K> void MapKey(const K& key);

    std::string m_Text;
};

template <class K> void JsonWriter::MapKey(const K& key) {
    if constexpr (JsonText<K>) {
        Key(std::string_view(key));
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (NamedEnum<K>) {
            if (const auto name = EnumToName(key)) {
                Key(*name);
                return;
            }
        }
        using U = std::underlying_type_t<K>;
        Key(std::to_string(static_cast<std::conditional_t<std::is_signed_v<U>, int64_t, uint64_t>>(key)));
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        Key(std::to_string(key));
    } else {
        static_assert(detail::ALWAYS_FALSE<K>, "table keys must be text, enumerations or integers");
    }
}

template <class T> void JsonWriter::Write(const T& value) {
    if constexpr (JsonAdapter<T>::enabled) {
        JsonAdapter<T>::Write(*this, value);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        WriteNull();
    } else if constexpr (std::is_same_v<T, bool>) {
        WriteBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>)
            WriteInt(static_cast<int64_t>(value));
        else
            WriteUInt(static_cast<uint64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            WriteInt(static_cast<int64_t>(value));
        else
            WriteUInt(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        WriteFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteDouble(static_cast<double>(value));
    } else if constexpr (JsonText<T>) {
        WriteString(std::string_view(value));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        WriteDateTime(value);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value.has_value())
            Write(*value);
        else
            WriteNull();
    } else if constexpr (JsonMap<T>) {
        BeginObject();
        using K = std::remove_cvref_t<typename T::key_type>;
        if constexpr (NamedEnum<K>) {
            // Named members in their declared order, then any unnamed values in the table's order.
            for (const auto& entry : EnumEntries(K{})) {
                const auto it = value.find(entry.value);
                if (it == value.end()) continue;
                Key(entry.name);
                Write(it->second);
            }
            for (const auto& [key, item] : value) {
                if (EnumToName(key)) continue;
                MapKey(key);
                Write(item);
            }
        } else {
            for (const auto& [key, item] : value) {
                MapKey(key);
                Write(item);
            }
        }
        EndObject();
    } else if constexpr (JsonSequence<T> || detail::IsStdArray<T>::value) {
        BeginArray();
        // Explicit element type, so proxies such as those of std::vector<bool> convert first.
        for (const auto& item : value)
            Write<typename T::value_type>(item);
        EndArray();
    } else if constexpr (JsonRecord<T>) {
        BeginObject();
        // Visit is shared with the reader and so not const; the writer only reads through it.
        const_cast<T&>(value).Visit(*this);
        EndObject();
    } else if constexpr (JsonVectorLike<T>) {
        constexpr auto n = T::length();
        BeginObject();
        (*this)("x", value.x);
        (*this)("y", value.y);
        if constexpr (n >= 3) (*this)("z", value.z);
        if constexpr (n >= 4) (*this)("w", value.w);
        EndObject();
    } else {
        static_assert(detail::ALWAYS_FALSE<T>,
                      "no JSON text form for this type (give it Visit or a JsonAdapter)");
    }
}

} // namespace Zarvo
