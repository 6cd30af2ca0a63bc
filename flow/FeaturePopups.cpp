#include "flow/FeaturePopups.h"

#include "core/framework/Pool.h"
#include "core/ui/BasePopup.h"
#include "core/ui/Popups.h"
#include "core/ui/UIGroup.h"
#include "flow/PopupSetting.h"
#include "flow/PopupTryMatching.h"

namespace Zarvo {

BasePopup* FindFeaturePopup(FeaturePopup popup) {
    switch (popup) {
    case FeaturePopup::Setting: {
        // Read from the table itself: the home screens ask on every show, and a missing popup is no fault.
        const UIGroup* ui = Pool::Find<UIGroup>();
        return ui && ui->Popups ? ui->Popups->PopupHomeSetting.Get() : nullptr;
    }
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
