#pragma once
// Hands out the popups by type and tells whether any popup is open; the countdowns stand still while one
// is. Popups of features that are not in this build are absent: their accessors return null.
#include "core/framework/_BaseBehaviour.h"

namespace Zarvo {

class Popups : public _BaseBehaviour {
public:
    // Some BasePopup below this object is active in the hierarchy.
    bool isActivePopup() const;
};

} // namespace Zarvo
