/*
 * Collects the toasts below this object and hides them when the group is registered. The handles
 * are gathered once, and the plain pointers are refilled from them on each call, leaving out
 * destroyed toasts.
 */
#include "core/ui/ToastGroup.h"

#include "core/framework/Pool.h"
#include "core/ui/BaseToast.h"
#include "core/ui/ToastNotify.h"
#include "engine/GameObject.h"

namespace Zarvo {

const std::vector<BaseToast*>& ToastGroup::ListToast() {
    if (!m_ListToastBuilt) {
        m_ListToastBuilt = true;
        for (BaseToast* toast : gameObject()->GetComponentsInChildren<BaseToast>(false))
            m_ListToastHandles.emplace_back(toast);
    }
    m_ListToast.clear();
    for (const auto& h : m_ListToastHandles)
        if (h) m_ListToast.push_back(h.Get());
    return m_ListToast;
}

ToastNotify* ToastGroup::Notify() {
    return SingleGetChild<ToastNotify>(true);
}

void ToastGroup::LocateGroup() {
    Pool::Set<ToastGroup>(this);
    HideAllToast();
}

void ToastGroup::HideAllToast() {
    // Copied, because a Hide that led back to ListToast() would refill the list under this loop.
    const std::vector<BaseToast*> toasts = ListToast();
    for (BaseToast* toast : toasts)
        toast->Hide();
}

} // namespace Zarvo
