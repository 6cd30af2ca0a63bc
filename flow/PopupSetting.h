#pragma once
// The settings popup, which is also the pause menu of a running level: the sound, vibration and emote
// switches of the player profile (each change saved at once), restart, resume, home, the privacy page,
// restore purchases and the shop. The home, shop and restore buttons and the home badge are in some
// layouts only; every operation skips what is absent.
//
//   Show()         the switches show the saved settings; shop or resume; the home badge
//   btnRestart     the level again, unless a win streak or a milestone reward would be lost first (their
//                  popups ask); an interstitial may come before the new start
//   btnHome        the home screen, unless a streak of at most six wins would be lost
//   btnClose       closes (and asks for an interstitial under placements 2 and 3); btnResume closes
#include "core/ui/BasePopup.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::UI {
class Button;
}

namespace Zarvo {

class ButtonSwitch;

class PopupSetting : public BasePopup {
public:
    static constexpr const char* IAP_RESTORE_PURCHASE = "IAP_RESTORE_PURCHASE";

    engine::Handle<ButtonSwitch> btnVibrate;
    engine::Handle<ButtonSwitch> btnEmote;
    engine::Handle<ButtonSwitch> btnSound;
    engine::Handle<engine::UI::Button> btnRestart;
    engine::Handle<engine::UI::Button> btnResume;
    engine::Handle<engine::UI::Button> btnPolicy;
    engine::Handle<engine::UI::Button> btnShop;    // may be absent
    engine::Handle<engine::UI::Button> btnHome;    // may be absent
    engine::Handle<engine::UI::Button> btnRestore; // may be absent
    engine::Handle<engine::GameObject> ShopNoti;
    engine::Handle<engine::GameObject> HomeNoti; // may be absent

    PopupSetting();
    void LocateScreen() override;
    void Awake() override;
    void Show() override;

    // The shop button takes the resume button's place while the shop feature is on and its popup is there.
    void UpdateShop();
    void UpdateHomeNoti(bool isActive);
    void UpdateShopNoti(bool isActive);

    void OnClickVibrate();
    void OnClickEmote();
    void OnClickSound();
    void OnClickRestart();
    void OnClickResume();
    void OnClickHome();
    void OnClickPolicy();
    void OnClickShop();
    void OnClickRestore();

private:
    void Restart();
    void SaveSettings();

    bool m_IsRestartPending = false; // a restart waits for its interstitial
};

} // namespace Zarvo
