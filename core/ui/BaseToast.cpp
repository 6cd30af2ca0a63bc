/*
 * Keeps the showing flag and the object's active state in step, both ways.
 */
#include "core/ui/BaseToast.h"

#include "engine/GameObject.h"

namespace Zarvo {

void BaseToast::Show() {
    m_IsShowing = true;
    gameObject()->SetActive(true);
}

void BaseToast::Hide() {
    m_IsShowing = false;
    gameObject()->SetActive(false);
}

} // namespace Zarvo
