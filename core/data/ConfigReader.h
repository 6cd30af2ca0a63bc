#pragma once
// Reads configuration records from JSON through their Visit(v) field lists. Every field a record visits
// must be present with the right type, and no other field may stand in the object; the first problem
// throws one ConfigError naming the file and the field path ("themeData[2].themeType").
//
// Value forms: bool, integer, number (float), string (asset ids too), enumerations as integers in their
// range, glm vectors as arrays of 2 or 3 numbers, lists as arrays, records as objects. A record may also
// be given as a string: the name of another configuration asset, read from <root>/config/<name>.json (the
// way the editor links one asset to another). After its fields a record's Validate(ConfigCheck) runs.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "core/data/ConfigCheck.h"
#include "core/data/ConfigEnums.h"
#include "core/data/ConfigPart.h"

namespace Zarvo {

class ConfigReader;

template <class T>
concept ConfigRecord = requires(T& record, ConfigReader& reader) {
    record.Visit(reader);
};

template <class T>
concept ConfigValidated = requires(const T& record, const ConfigCheck& check) {
    record.Validate(check);
};

// Reads the JSON text of the asset `name` for a field at `path` of `from`; `into` becomes the new file's
// source. Throws ConfigError for a bad name, a missing or unreadable file and malformed JSON.
nlohmann::json ReadConfigAsset(const ConfigSource& from, std::string_view path, const std::string& name,
                               ConfigSource& into);

class ConfigReader {
public:
    ConfigReader(const nlohmann::json& object, const ConfigSource& source, std::string path)
        : m_Object(object), m_Source(source), m_Path(std::move(path)) {}

    template <class T> void operator()(const char* name, T& field) {
        m_Visited.emplace_back(name);
        const std::string path = ConfigFieldPath(m_Path, name);
        const auto it = m_Object.find(name);
        if (it == m_Object.end()) ThrowConfigError(m_Source, path, "missing");
        Read(*it, field, m_Source, path);
    }

    // Reads a record from a JSON object (or an asset reference), then checks it.
    template <ConfigRecord T>
    static void ReadRecord(const nlohmann::json& json, T& record, const ConfigSource& source,
                           const std::string& path) {
        if (json.is_string()) {
            ConfigSource linked;
            const nlohmann::json document = ReadConfigAsset(source, path, json.get<std::string>(), linked);
            ReadRecord(document, record, linked, "");
            return;
        }
        if (!json.is_object())
            ThrowConfigError(source, path, path.empty() ? "expected a JSON object" : "expected object");
        ConfigReader reader(json, source, path);
        record.Visit(reader);
        reader.RejectUnknownFields();
        if constexpr (ConfigValidated<T>) record.Validate(ConfigCheck(source, path));
    }

    template <class T>
    static void Read(const nlohmann::json& json, T& out, const ConfigSource& source,
                     const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) ThrowConfigError(source, path, "expected true or false");
            out = json.get<bool>();
        } else if constexpr (std::is_same_v<T, int>) {
            out = ReadInt(json, source, path);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!json.is_number()) ThrowConfigError(source, path, "expected number");
            out = static_cast<float>(json.get<double>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) ThrowConfigError(source, path, "expected string");
            out = json.get<std::string>();
        } else if constexpr (std::is_enum_v<T>) {
            using Info = ConfigEnum<T>;
            const auto range = std::string(Info::NAME) + " (integer " + std::to_string(Info::MIN) + " to " +
                               std::to_string(Info::MAX) + ")";
            if (!json.is_number_integer()) ThrowConfigError(source, path, "expected " + range);
            const int value = ReadInt(json, source, path);
            if (value < Info::MIN || value > Info::MAX)
                ThrowConfigError(source, path, "expected " + range + ", got " + std::to_string(value));
            out = static_cast<T>(value);
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::ivec2>) {
            constexpr int n = T::length();
            using Scalar = typename T::value_type;
            constexpr bool integral = std::is_integral_v<Scalar>;
            const std::string expected =
                std::string("expected array of ") + std::to_string(n) + (integral ? " integers" : " numbers");
            if (!json.is_array() || static_cast<int>(json.size()) != n)
                ThrowConfigError(source, path, expected);
            for (int i = 0; i < n; ++i) {
                const nlohmann::json& item = json[static_cast<size_t>(i)];
                if (integral ? !item.is_number_integer() : !item.is_number())
                    ThrowConfigError(source, path, expected);
                if constexpr (integral)
                    out[i] = ReadInt(item, source, path);
                else
                    out[i] = static_cast<Scalar>(item.get<double>());
            }
        } else if constexpr (IsConfigPart<T>::value) {
            ConfigParts::Read(json, out, source, path);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) ThrowConfigError(source, path, "expected array");
            out.clear();
            out.resize(json.size());
            for (size_t i = 0; i < json.size(); ++i)
                Read(json[i], out[i], source, path + "[" + std::to_string(i) + "]");
        } else {
            static_assert(ConfigRecord<T>, "no configuration form for this field type");
            ReadRecord(json, out, source, path);
        }
    }

    // The object's fields that no Visit asked for.
    void RejectUnknownFields() const {
        for (const auto& [key, value] : m_Object.items()) {
            bool known = false;
            for (const std::string& name : m_Visited)
                known = known || name == key;
            if (!known) ThrowConfigError(m_Source, ConfigFieldPath(m_Path, key), "unknown field");
        }
    }

private:
    template <class T> struct IsConfigPart : std::false_type {};
    template <class T> struct IsConfigPart<ConfigPart<T>> : std::true_type {};
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

    static int ReadInt(const nlohmann::json& json, const ConfigSource& source, const std::string& path) {
        if (!json.is_number_integer()) ThrowConfigError(source, path, "expected integer");
        if (json.is_number_unsigned()) {
            const auto value = json.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                ThrowConfigError(source, path, "integer out of range");
            return static_cast<int>(value);
        }
        const auto value = json.get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            ThrowConfigError(source, path, "integer out of range");
        return static_cast<int>(value);
    }

    const nlohmann::json& m_Object;
    const ConfigSource& m_Source;
    std::string m_Path;
    std::vector<std::string> m_Visited;
};

// Registers T as a ConfigPart of the room that owns it: read like any other record.
template <ConfigRecord T> void RegisterConfigPart() {
    ConfigParts::Register<T>([](const nlohmann::json& json, const ConfigSource& source,
                                const std::string& path) -> std::shared_ptr<const void> {
        auto record = std::make_shared<T>();
        ConfigReader::ReadRecord(json, *record, source, path);
        return record;
    });
}

} // namespace Zarvo
