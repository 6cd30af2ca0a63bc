#pragma once
// Borrowed views of a value for the JSON service and the stores, so that their virtual operations take any
// record, list or value of the text form:
//
//   JsonConstRef  something to write: service.ToJson(record), store.SetObject(key, record)
//   JsonRef       something to write or to read into: service.FromJsonOverwrite(text, record)
//
// A view only points at the value; it must not outlive it.
#include <type_traits>

#include "core/data/JsonReader.h"
#include "core/data/JsonWriter.h"

namespace Zarvo {

class JsonRef;
class JsonConstRef;

template <class T>
concept JsonViewable =
    !std::is_same_v<std::remove_cvref_t<T>, JsonRef> && !std::is_same_v<std::remove_cvref_t<T>, JsonConstRef>;

class JsonRef {
public:
    template <JsonViewable T>
    requires(!std::is_const_v<T>) JsonRef(T& value)
        : m_Value(&value), m_Write(&WriteValue<T>), m_Read(&ReadValue<T>) {}

    void WriteTo(JsonWriter& writer) const { m_Write(writer, m_Value); }
    // All or nothing: the value changes only when the whole tree reads.
    JsonReadResult ReadFrom(const JsonReader::Node& root) const { return m_Read(root, m_Value); }

private:
    template <class T> static void WriteValue(JsonWriter& writer, const void* value) {
        writer.Write(*static_cast<const T*>(value));
    }
    template <class T> static JsonReadResult ReadValue(const JsonReader::Node& root, void* value) {
        return JsonReader::ReadInto(root, *static_cast<T*>(value));
    }

    void* m_Value;
    void (*m_Write)(JsonWriter&, const void*);
    JsonReadResult (*m_Read)(const JsonReader::Node&, void*);
};

class JsonConstRef {
public:
    template <JsonViewable T> JsonConstRef(const T& value) : m_Value(&value), m_Write(&WriteValue<T>) {}

    void WriteTo(JsonWriter& writer) const { m_Write(writer, m_Value); }

private:
    template <class T> static void WriteValue(JsonWriter& writer, const void* value) {
        writer.Write(*static_cast<const T*>(value));
    }

    const void* m_Value;
    void (*m_Write)(JsonWriter&, const void*);
};

} // namespace Zarvo
