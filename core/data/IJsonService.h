#pragma once
// Turns records into their JSON text and back (the text form of JsonWriter / JsonReader).
#include <optional>
#include <string>
#include <string_view>

#include "core/data/JsonRef.h"

namespace Zarvo {

class IJsonService {
public:
    virtual ~IJsonService() = default;

    virtual std::string ToJson(JsonConstRef obj) const = 0;
    // Reads the text into an existing value: members absent from the text keep their value, and so do
    // members that cannot be read (each listed in the result's warnings, which the stores log). When the text
    // as a whole cannot be read (empty or malformed, null, not the kind of value asked for) the value is left
    // as it was and the result says what was wrong.
    virtual JsonReadResult FromJsonOverwrite(std::string_view json, JsonRef target) const = 0;

    // A new T (its default values) read from the text; nothing for empty, null or unreadable text, with
    // the reason in *error when asked for.
    template <class T> std::optional<T> FromJson(std::string_view json, std::string* error = nullptr) const {
        if (json.empty()) {
            if (error) *error = "empty text";
            return std::nullopt;
        }
        std::optional<T> value(std::in_place);
        JsonReadResult result = FromJsonOverwrite(json, *value);
        if (!result) {
            if (error) *error = std::move(result.error);
            return std::nullopt;
        }
        return value;
    }
};

} // namespace Zarvo
