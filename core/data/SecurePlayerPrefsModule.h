#pragma once
// The enciphered store: SecurityPlayerPrefs (hashed key names, enciphered values with a digest) as an
// IDataService. Bools are kept as the integers 1 and 0, records as their JSON text. A value changed outside
// the program reads as absent, so it gives the caller's default.
#include <memory>

#include "core/data/IDataService.h"
#include "core/data/IJsonService.h"

namespace Zarvo {

class SecurePlayerPrefsModule : public IDataService {
public:
    // Without a JSON service it makes its own JsonTextModule.
    explicit SecurePlayerPrefsModule(std::shared_ptr<const IJsonService> jsonService);

    void SetInt(const std::string& key, int value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetObject(const std::string& key, JsonConstRef value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    // An absent key (read as -1) gives the default; any other integer is true when not 0.
    bool GetBool(const std::string& key, bool defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool GetObjectOverwrite(const std::string& key, JsonRef target) override;
    bool Save() override;
    void Load(std::function<void()> callback) override;
    bool HasKey(const std::string& key) override;

    const IJsonService& JsonService() const { return *m_JsonService; }

private:
    std::shared_ptr<const IJsonService> m_JsonService;
};

} // namespace Zarvo
