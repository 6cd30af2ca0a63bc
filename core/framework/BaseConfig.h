#pragma once
// Base of the configuration records (values set in the editor, loaded from resources/config).
#include <functional>
#include <string>

#include "core/framework/BaseBehaviour.h"

namespace Zarvo {

class BaseConfig {
public:
    virtual ~BaseConfig() = default;

    template <class T>
    T SingleCreateIfNotExist(const std::function<T()>& createFunc, const std::string& customName = "") {
        return m_CreateIfNotExistDictionary.GetOrCreate<T>(createFunc, detail::CreateKey<T>(customName));
    }
    template <class T>
    T SingleCreateIfNotExist(const std::string& customName, const std::function<T()>& createFunc) {
        return SingleCreateIfNotExist<T>(createFunc, customName);
    }
    template <class T>
    void SetSingleCreateIfNotExist(T obj, const std::string& customName = "") {
        m_CreateIfNotExistDictionary.Set<T>(std::move(obj), detail::CreateKey<T>(customName));
    }
    template <class T>
    void SingleClear() {
        m_CreateIfNotExistDictionary.Erase(FullTypeName<T>());
    }
    void SingleClear(const std::string& customName) { m_CreateIfNotExistDictionary.Erase(customName); }

    // Marks the asset changed in the editor; nothing in the built program.
    void SetDirtyAndSave();

private:
    detail::CreateTable m_CreateIfNotExistDictionary;
};

} // namespace Zarvo
