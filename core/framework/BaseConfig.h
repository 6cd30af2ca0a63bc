#pragma once
// Base of the configuration records (values set in the editor, loaded from resources/config).
#include <functional>
#include <string>

#include "core/framework/BaseBehaviour.h"

namespace Zarvo {

class BaseConfig : public SingleCreateCache {
public:
    virtual ~BaseConfig() = default;

    // Marks the asset changed in the editor; nothing in the built program.
    void SetDirtyAndSave();
};

} // namespace Zarvo
