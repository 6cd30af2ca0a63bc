#pragma once
// Editor-only helpers; the built program has no editor, so they do nothing.
namespace Zarvo {

class BaseConfig;

class EditorHelper {
public:
    static void SetDirtyAndSave(BaseConfig* /*config*/) {}
};

} // namespace Zarvo
