/*
 * Forwards each typed read and write to the static calls of engine::PlayerPrefs, adding encodings
 * for the two kinds it handles itself. Bools pass through the int methods and records through the
 * string methods as JSON text, so both share one key space with plain values.
 */
#include "core/data/PlayerPrefsModule.h"

#include "core/data/JsonTextModule.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace Zarvo {

// The fallback keeps m_JsonService from being null, which the record methods need because they
// dereference it unchecked.
PlayerPrefsModule::PlayerPrefsModule(std::shared_ptr<const IJsonService> jsonService)
    : m_JsonService(jsonService ? std::move(jsonService) : std::make_shared<JsonTextModule>()) {}

void PlayerPrefsModule::SetInt(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}

void PlayerPrefsModule::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void PlayerPrefsModule::SetFloat(const std::string& key, float value) {
    engine::PlayerPrefs::SetFloat(key, value);
}

void PlayerPrefsModule::SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

void PlayerPrefsModule::SetObject(const std::string& key, JsonConstRef value) {
    SetString(key, m_JsonService->ToJson(value));
}

int PlayerPrefsModule::GetInt(const std::string& key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

bool PlayerPrefsModule::GetBool(const std::string& key, bool defaultValue) {
    // -1 stands for an absent key, so a stored -1 also gives the default; 0 reads as false and 5
    // as true.
    const int value = GetInt(key, -1);
    return value == -1 ? defaultValue : value != 0;
}

float PlayerPrefsModule::GetFloat(const std::string& key, float defaultValue) {
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
}

std::string PlayerPrefsModule::GetString(const std::string& key, const std::string& defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

bool PlayerPrefsModule::GetObjectOverwrite(const std::string& key, JsonRef target) {
    const std::string text = GetString(key, "");
    // An absent record and an empty text look the same here: both return false without a log
    // entry, and target is not touched.
    if (text.empty()) return false;
    const JsonReadResult result = m_JsonService->FromJsonOverwrite(text, target);
    // Warnings are logged even when the read succeeds; only a failed result makes the method
    // return false.
    for (const std::string& warning : result.warnings)
        engine::Debug::LogWarning("PlayerPrefsModule: the record under \"" + key + "\": " + warning);
    if (!result) {
        engine::Debug::LogWarning("PlayerPrefsModule: the record under \"" + key + "\" cannot be read (" +
                                  result.error + "); the default is used");
        return false;
    }
    return true;
}

bool PlayerPrefsModule::Save() {
    return engine::PlayerPrefs::Save();
}

// The callback is not invoked, so no caller may wait on it.
void PlayerPrefsModule::Load(std::function<void()>) {}

bool PlayerPrefsModule::HasKey(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}

} // namespace Zarvo
