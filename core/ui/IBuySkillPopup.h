#pragma once
// The buy-booster popup as the in-game screen opens it (the shop's popup implements it and puts itself
// into the Pool under this type): a booster row sold for gold.
#include <functional>

namespace Zarvo {

struct SkillData;

class IBuySkillPopup {
public:
    virtual ~IBuySkillPopup() = default;
    // Fills the popup's cell with row and opens it; onGoldShort runs when a purchase finds too little gold.
    virtual void Open(const SkillData& row, std::function<void()> onGoldShort) = 0;
};

} // namespace Zarvo
