#include "core/framework/BaseConfig.h"

namespace Zarvo {

void BaseConfig::SetDirtyAndSave() {
    // Marks and saves the asset inside the editor (EditorHelper); the built program has no editor.
}

} // namespace Zarvo
