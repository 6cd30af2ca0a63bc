#pragma once
// One booster button of the in-game screen (helicopter or hint): its stock from the player profile with
// the badge that tells how the next use is paid.
//
//   UpdateUI()       stock badge with the count while the player holds some; the ad icon otherwise, and
//                    with the shop's boosters the buy icon beside it
//   OnClick(isUse)   with isUse one booster of the stock is spent
#include "core/data/SkillType.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::UI {
class Button;
class Text;
} // namespace engine::UI

namespace Zarvo {

class ButtonHelper : public _BaseBehaviour {
public:
    // Editor fields.
    engine::Handle<engine::UI::Button> btn;
    engine::Handle<engine::UI::Text> txtHelperCount;
    engine::Handle<engine::GameObject> iconAvailable;
    engine::Handle<engine::GameObject> iconAds;
    engine::Handle<engine::GameObject> iconAddSkill;
    SkillType type = SkillType::None;

    int Count() const;
    bool isHaveSkillPoint() const { return Count() > 0; }
    void UpdateUI();
    void OnClick(bool isUse);
};

} // namespace Zarvo
