/*
 * Holds the parts of the preference services that do not depend on the store type, so the template
 * need not repeat them. ServiceOrOwn gives a non-null JSON service, and Read turns stored text
 * into a filled target.
 */
#include "core/data/PrefsDataService.h"

#include "core/data/JsonTextModule.h"
#include "engine/Log.h"

namespace Zarvo::PrefsRecords {

std::shared_ptr<const IJsonService> ServiceOrOwn(std::shared_ptr<const IJsonService> jsonService) {
    return jsonService ? std::move(jsonService) : std::make_shared<JsonTextModule>();
}

bool Read(const char* owner, const std::string& key, const std::string& text, const IJsonService& json,
          JsonRef target) {
    const JsonReadResult result = json.FromJsonOverwrite(text, target);
    const std::string where = std::string(owner) + ": the record under \"" + key + "\"";
    // Warnings are logged even for a record that reads successfully.
    for (const std::string& warning : result.warnings)
        engine::Debug::LogWarning(where + ": " + warning);
    if (!result) {
        engine::Debug::LogWarning(where + " cannot be read (" + result.error + "); the default is used");
        return false;
    }
    return true;
}

} // namespace Zarvo::PrefsRecords
