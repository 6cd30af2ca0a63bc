#include "flow/FeaturePopups.h"

#include "core/framework/Pool.h"
#include "core/ui/BasePopup.h"
#include "flow/PopupTryMatching.h"

namespace Zarvo {

BasePopup* FindFeaturePopup(FeaturePopup popup) {
    switch (popup) {
    case FeaturePopup::TryMatching:
        return Pool::Find<PopupTryMatching>();
    default:
        // The other features' popups are not in the game yet.
        return nullptr;
    }
}

bool ShowFeaturePopup(FeaturePopup popup) {
    BasePopup* found = FindFeaturePopup(popup);
    if (!found) return false;
    found->Show();
    return true;
}

} // namespace Zarvo
