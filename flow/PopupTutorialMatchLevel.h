#pragma once
// The explanation the tutorials show on the first boss-match level; closed with its close button.
#include "core/ui/BasePopup.h"

namespace Zarvo {

class PopupTutorialMatchLevel : public BasePopup {
public:
    PopupTutorialMatchLevel();
    void LocateScreen() override;
};

} // namespace Zarvo
