#include "core/ui/Popups.h"

#include "core/ui/BasePopup.h"
#include "engine/GameObject.h"

namespace Zarvo {

bool Popups::isActivePopup() const {
    // Inactive popups are skipped by the search itself, so any hit is open.
    for (BasePopup* popup : gameObject()->GetComponentsInChildren<BasePopup>(false))
        if (popup->gameObject()->activeInHierarchy()) return true;
    return false;
}

} // namespace Zarvo
