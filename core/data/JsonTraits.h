#pragma once
// The kinds of values the record text form knows, shared by JsonWriter and JsonReader.
//
// A record lists its members once, for both directions:
//   template <class V> void Visit(V& v) {
//       v("gold", gold);                                     // a field
//       v.Get("IsFirstTime", [this] { return IsFirstTime(); });   // read-only: written, skipped when read
//       v.Get("reward", [this]() -> RewardRow& { return Row(); }); // read-only reference to a record, list
//       or
//                                                            // table: written, and read into in place
//       v.Property("name", getter, setter);                  // written from the getter, read through the
//       setter
//   }
// Other types opt in with a JsonAdapter specialisation (below).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zarvo {

class JsonWriter;
class JsonReader;

// A custom text form for a type:
//   template <> struct JsonAdapter<MyType> {
//       static constexpr bool enabled = true;
//       static void Write(JsonWriter& writer, const MyType& value);
//       static void Read(JsonReader& reader, MyType& value); // reads the reader's current node
//   };
template <class T> struct JsonAdapter { static constexpr bool enabled = false; };

namespace detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class> inline constexpr bool ALWAYS_FALSE = false;

} // namespace detail

template <class T>
concept JsonText = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t>;

template <class T>
concept JsonRecord = requires(T& record, JsonWriter& writer, JsonReader& reader) {
    record.Visit(writer);
    record.Visit(reader);
};

// A table: written as an object whose member names are the keys.
template <class T>
concept JsonMap = !JsonText<T> && requires(T & map, const typename T::key_type& key) {
    typename T::mapped_type;
    map.begin();
    map.end();
    map.clear();
    map.insert_or_assign(key, typename T::mapped_type{});
};

// A list: written as an array; reading replaces the whole contents.
template <class T>
concept JsonSequence = !JsonText<T> && !JsonMap<T> && requires(T & list, typename T::value_type item) {
    list.begin();
    list.end();
    list.clear();
    list.push_back(std::move(item));
};

// glm-style vectors and quaternions: an object with members "x", "y" (, "z", "w").
template <class T>
concept JsonVectorLike = !JsonRecord<T> && requires(T & v) {
    typename T::value_type;
    T::length();
    v.x;
    v.y;
};

} // namespace Zarvo
