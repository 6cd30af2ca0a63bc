#pragma once
// A key-value store of the device: integers, floats, text and records (as JSON text) under string keys.
// A typed read never fails: an absent, empty, damaged or unreadable value gives the caller's default.
#include <functional>
#include <memory>
#include <string>

#include "core/data/JsonRef.h"

namespace Zarvo {

class IDataService {
public:
    virtual ~IDataService() = default;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetObject(const std::string& key, JsonConstRef value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // Reads the record stored under the key into target in place. False, with target unchanged, when
    // the key is absent or its text is empty or cannot be read as the record (that last case is logged).
    virtual bool GetObjectOverwrite(const std::string& key, JsonRef target) = 0;
    // Writes the store to disk; false when that failed (logged).
    virtual bool Save() = 0;
    // Nothing to load for these stores: does nothing and does not call the callback.
    virtual void Load(std::function<void()> callback) = 0;
    virtual bool HasKey(const std::string& key) = 0;

    // A new T read from the record stored under the key, or defaultValue itself.
    template <class T> T GetObject(const std::string& key, T defaultValue) {
        T value{};
        if (GetObjectOverwrite(key, value)) return value;
        return defaultValue;
    }
    // The same for a shared record: the very default object is handed back when nothing is read.
    template <class T> std::shared_ptr<T> GetObject(const std::string& key, std::shared_ptr<T> defaultValue) {
        auto value = std::make_shared<T>();
        if (GetObjectOverwrite(key, *value)) return value;
        return defaultValue;
    }
};

} // namespace Zarvo
