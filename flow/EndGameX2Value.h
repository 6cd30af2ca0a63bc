#pragma once
// The x1/x2 pair of the win screen: take the level reward once, or twice for a ticket or a rewarded ad;
// either way the win screen then goes on (OnNext) when the coins have landed.
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::UI {
class Button;
}

namespace Zarvo {

class EndGameX2Value : public _BaseBehaviour {
public:
    static constexpr const char* POSITION = "WinX2";

    // Editor fields.
    engine::Handle<engine::UI::Button> btnNext; // x1
    engine::Handle<engine::UI::Button> btnX2;
    engine::Handle<engine::GameObject> adsObj;
    engine::Handle<engine::GameObject> ticketObj;

    void Start() override;

    // Showing the buttons offers the reward again.
    void ActiveButtons(bool active);
    void Reset() { ActiveButtons(true); }
    void UpdateTicket();
    void OnClickx1Reward();
    // Pays with a ticket when tickets are on and one is held, else through a rewarded ad.
    void OnClickx2();
    void OnClickx2Reward();

private:
    // The reward was taken since the buttons last showed: a late second ad completion pays nothing.
    bool m_IsPaid = false;
};

} // namespace Zarvo
