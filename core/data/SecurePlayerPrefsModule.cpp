/*
 * Passes typed values to the static calls of SecurityPlayerPrefs, the counterpart of the plain
 * device store. Bools become integers and records become JSON text before they reach it, so the
 * store itself only handles ints, floats and strings. Writes and Save are separate calls, and no
 * setter here calls Save.
 */
#include "core/data/SecurePlayerPrefsModule.h"

#include "core/data/JsonTextModule.h"
#include "core/util/SecurityPlayerPrefs.h"
#include "engine/Log.h"

namespace Zarvo {

// A null argument is replaced by an own JsonTextModule, so SetObject and GetObjectOverwrite can
// use the member without a check.
SecurePlayerPrefsModule::SecurePlayerPrefsModule(std::shared_ptr<const IJsonService> jsonService)
    : m_JsonService(jsonService ? std::move(jsonService) : std::make_shared<JsonTextModule>()) {}

void SecurePlayerPrefsModule::SetInt(const std::string& key, int value) {
    SecurityPlayerPrefs::SetInt(key, value);
}

void SecurePlayerPrefsModule::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void SecurePlayerPrefsModule::SetFloat(const std::string& key, float value) {
    SecurityPlayerPrefs::SetFloat(key, value);
}

void SecurePlayerPrefsModule::SetString(const std::string& key, const std::string& value) {
    SecurityPlayerPrefs::SetString(key, value);
}

void SecurePlayerPrefsModule::SetObject(const std::string& key, JsonConstRef value) {
    SetString(key, m_JsonService->ToJson(value));
}

int SecurePlayerPrefsModule::GetInt(const std::string& key, int defaultValue) {
    return SecurityPlayerPrefs::GetInt(key, defaultValue);
}

bool SecurePlayerPrefsModule::GetBool(const std::string& key, bool defaultValue) {
    // -1 marks a missing key, which means a stored -1 cannot be told from no value and yields
    // defaultValue.
    const int value = GetInt(key, -1);
    return value == -1 ? defaultValue : value != 0;
}

float SecurePlayerPrefsModule::GetFloat(const std::string& key, float defaultValue) {
    return SecurityPlayerPrefs::GetFloat(key, defaultValue);
}

std::string SecurePlayerPrefsModule::GetString(const std::string& key, const std::string& defaultValue) {
    return SecurityPlayerPrefs::GetString(key, defaultValue);
}

bool SecurePlayerPrefsModule::GetObjectOverwrite(const std::string& key, JsonRef target) {
    const std::string text = GetString(key, "");
    // Nothing stored is an ordinary case, as on a first start, so it returns false silently,
    // unlike unreadable text, which is logged.
    if (text.empty()) return false;
    const JsonReadResult result = m_JsonService->FromJsonOverwrite(text, target);
    // Runs before the result is tested, so the details of a failed read are logged ahead of the
    // failure itself.
    for (const std::string& warning : result.warnings)
        engine::Debug::LogWarning("SecurePlayerPrefsModule: the record under \"" + key + "\": " + warning);
    if (!result) {
        engine::Debug::LogWarning("SecurePlayerPrefsModule: the record under \"" + key +
                                  "\" cannot be read (" + result.error + "); the default is used");
        return false;
    }
    return true;
}

bool SecurePlayerPrefsModule::Save() {
    return SecurityPlayerPrefs::Save();
}

// Does nothing and drops the callback without calling it.
void SecurePlayerPrefsModule::Load(std::function<void()>) {}

bool SecurePlayerPrefsModule::HasKey(const std::string& key) {
    return SecurityPlayerPrefs::HasKey(key);
}

} // namespace Zarvo
