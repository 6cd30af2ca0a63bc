#include "flow/FeaturePopups.h"

#include "core/ui/BasePopup.h"

namespace Zarvo {

BasePopup* FindFeaturePopup(FeaturePopup) {
    // None of these features' popups is in the game yet.
    return nullptr;
}

bool ShowFeaturePopup(FeaturePopup popup) {
    BasePopup* found = FindFeaturePopup(popup);
    if (!found) return false;
    found->Show();
    return true;
}

} // namespace Zarvo
