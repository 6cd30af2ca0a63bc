#pragma once
// The JSON service: records to compact JSON text and back, in the text form every saved record takes
// (see JsonWriter for the forms, JsonReader for the reading rules).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/data/IJsonService.h"

namespace Zarvo {

class JsonTextModule : public IJsonService {
public:
    std::string ToJson(JsonConstRef obj) const override;
    JsonReadResult FromJsonOverwrite(std::string_view json, JsonRef target) const override;

    // The text as the JSON library's tree, member order kept; nothing for malformed text, with the
    // reason (a byte position, never the text) in *error.
    static std::optional<nlohmann::ordered_json> ToJObject(std::string_view json,
                                                           std::string* error = nullptr);
};

} // namespace Zarvo
