#pragma once
// An IDataService over a key-value store whose calls are static (SetInt, GetInt, SetFloat, GetFloat,
// SetString, GetString, Save, HasKey), as the device store and the enciphered store have them. Bools are
// kept as the integers 1 and 0, records as their JSON text.
#include <memory>
#include <string>

#include "core/data/IDataService.h"
#include "core/data/IJsonService.h"

namespace Zarvo {

namespace PrefsRecords {
// The given service, or a JsonTextModule of its own when there is none.
std::shared_ptr<const IJsonService> ServiceOrOwn(std::shared_ptr<const IJsonService> jsonService);
// Reads the record text into target in place; what cannot be read is logged under owner's name.
bool Read(const char* owner, const std::string& key, const std::string& text, const IJsonService& json,
          JsonRef target);
} // namespace PrefsRecords

template <class Store> class PrefsDataService : public IDataService {
public:
    void SetInt(const std::string& key, int value) override { Store::SetInt(key, value); }
    void SetBool(const std::string& key, bool value) override { SetInt(key, value ? 1 : 0); }
    void SetFloat(const std::string& key, float value) override { Store::SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        Store::SetString(key, value);
    }
    void SetObject(const std::string& key, JsonConstRef value) override {
        SetString(key, m_JsonService->ToJson(value));
    }
    int GetInt(const std::string& key, int defaultValue) override { return Store::GetInt(key, defaultValue); }
    // An absent key (read as -1) gives the default; any other integer is true when not 0.
    bool GetBool(const std::string& key, bool defaultValue) override {
        const int value = GetInt(key, -1);
        return value == -1 ? defaultValue : value != 0;
    }
    float GetFloat(const std::string& key, float defaultValue) override {
        return Store::GetFloat(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return Store::GetString(key, defaultValue);
    }
    bool GetObjectOverwrite(const std::string& key, JsonRef target) override {
        const std::string text = GetString(key, "");
        return !text.empty() && PrefsRecords::Read(m_Owner, key, text, *m_JsonService, target);
    }
    bool Save() override { return Store::Save(); }
    void Load(std::function<void()>) override {}
    bool HasKey(const std::string& key) override { return Store::HasKey(key); }

    const IJsonService& JsonService() const { return *m_JsonService; }

protected:
    // owner names the store in what it logs.
    PrefsDataService(const char* owner, std::shared_ptr<const IJsonService> jsonService)
        : m_Owner(owner), m_JsonService(PrefsRecords::ServiceOrOwn(std::move(jsonService))) {}

private:
    const char* m_Owner;
    std::shared_ptr<const IJsonService> m_JsonService;
};

} // namespace Zarvo
