#pragma once
// Stands between a retry and a milestone level that would lose its reward: it shows the reward at stake.
//
//   Show()     the reward of the level being played (picture and "x" + amount)
//   btnRetry   gives the reward up (the level counts as lost, its saved board is forgotten), closes, and
//              starts the level again after an interstitial (none at level 1)
//   btnCancel  closes; the player stays where the popup was opened
#include "core/ui/BasePopup.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
class Image;
class Text;
} // namespace engine::UI

namespace Zarvo {

class PopupRetryMilestone : public BasePopup {
public:
    engine::Handle<engine::UI::Button> btnRetry;
    engine::Handle<engine::UI::Button> btnCancel;
    engine::Handle<engine::UI::Image> rewardImage;
    engine::Handle<engine::UI::Text> txtReward;

    PopupRetryMilestone();
    void LocateScreen() override;
    void Awake() override;
    void Show() override;

    void OnClickRetry();
    void OnClickCancel();

private:
    // Closes now, also while the opening still animates: the new level must not start under it.
    void Close();
};

} // namespace Zarvo
