#include "core/framework/BaseConfig.h"

#include "devtools/EditorHelper.h"

namespace Zarvo {

void BaseConfig::SetDirtyAndSave() {
    EditorHelper::SetDirtyAndSave(this);
}

} // namespace Zarvo
