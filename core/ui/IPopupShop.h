#pragma once
// What the UI group's buy buttons ask of the shop popup when they route to it. The shop popup implements
// it; the group reaches it through the popup's Pool entry without seeing the shop's own type.
namespace Zarvo {

class IPopupShop {
public:
    // The shop's tab numbers (Car 1, Trail 2, Skill 3, Gold 4, Theme 5): the buy buttons open Gold.
    static constexpr int TAB_GOLD = 4;

    virtual ~IPopupShop() = default;
    virtual void SetCurrentTab(int tab) = 0;
    // Scrolls the gold tab's list to its last row, the tickets.
    virtual void ScrollGoldToLastRow() = 0;
};

} // namespace Zarvo
