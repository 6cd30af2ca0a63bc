#include "core/data/JsonTextModule.h"

#include <nlohmann/json.hpp>

namespace Zarvo {

std::string JsonTextModule::ToJson(JsonConstRef obj) const {
    JsonWriter writer;
    obj.WriteTo(writer);
    return writer.TakeText();
}

JsonReadResult JsonTextModule::FromJsonOverwrite(std::string_view json, JsonRef target) const {
    if (json.empty()) return JsonReadResult::Failure("empty text");
    std::string error;
    const std::optional<nlohmann::ordered_json> tree = ToJObject(json, &error);
    if (!tree) return JsonReadResult::Failure(std::move(error));
    return target.ReadFrom(*tree);
}

std::optional<nlohmann::ordered_json> JsonTextModule::ToJObject(std::string_view json, std::string* error) {
    try {
        return nlohmann::ordered_json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message quotes the text around the fault; only the position is passed on.
        if (error) *error = "malformed JSON at byte " + std::to_string(e.byte);
    } catch (const nlohmann::json::exception&) {
        if (error) *error = "malformed JSON";
    }
    return std::nullopt;
}

} // namespace Zarvo
