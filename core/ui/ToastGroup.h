#pragma once
// The group of toasts: registered at start-up, when it hides every toast, and the way to the text toast.
#include <vector>

#include "core/framework/IGroup.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace Zarvo {

class BaseToast;
class ToastNotify;

class ToastGroup : public _BaseBehaviour, public IGroup {
public:
    // The toasts below the group that were active when first asked for; never rebuilt.
    const std::vector<BaseToast*>& ListToast();
    // The text toast below the group, inactive or not; looked up once.
    ToastNotify* Notify();

    void LocateGroup() override;
    void HideAllToast();

private:
    bool m_ListToastBuilt = false;
    std::vector<engine::Handle<BaseToast>> m_ListToastHandles;
    std::vector<BaseToast*> m_ListToast;
};

} // namespace Zarvo
