#pragma once
// A configuration record of a room above core (a mode's, a feature's), held by GameConfig without core
// seeing its definition. The owning room registers how its record reads (RegisterConfigPart<T>, from its
// RegisterConfig function) before a configuration loads; the reader stays as strict as for any other
// record, and a part whose room registered nothing fails the load with a clear error.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "core/data/ConfigCheck.h"
#include "core/framework/TypeKey.h"

namespace Zarvo {

template <class T> struct ConfigPart {
    std::shared_ptr<const T> record; // null until loaded

    const T* Get() const { return record.get(); }
    explicit operator bool() const { return static_cast<bool>(record); }
};

class ConfigParts {
public:
    using Reader = std::function<std::shared_ptr<const void>(
        const nlohmann::json& json, const ConfigSource& source, const std::string& path)>;

    // From the owning room (RegisterConfigPart<T> in ConfigReader.h makes the reader).
    template <class T> static void Register(Reader reader) { Readers()[TypeKeyOf<T>()] = std::move(reader); }
    template <class T> static bool IsRegistered() { return Readers().count(TypeKeyOf<T>()) > 0; }

    template <class T>
    static void Read(const nlohmann::json& json, ConfigPart<T>& out, const ConfigSource& source,
                     const std::string& path) {
        const auto it = Readers().find(TypeKeyOf<T>());
        if (it == Readers().end())
            ThrowConfigError(source, path, "no reader for this record: its room did not register it");
        out.record = std::static_pointer_cast<const T>(it->second(json, source, path));
    }

private:
    // Filled once by the rooms' registration, read by every load; types, not run state.
    static std::unordered_map<TypeKey, Reader>& Readers() {
        static std::unordered_map<TypeKey, Reader> s_Readers;
        return s_Readers;
    }
};

} // namespace Zarvo
