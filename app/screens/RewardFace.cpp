/*
 * Keeps a reward icon's colour and glyph in step with the sprite name on its image. FaceReward
 * attaches a component that polls that name in LateUpdate, and a changed name is looked up in the
 * configuration's reward sprites to choose the look. A sprite swap needs no further call, because
 * the next LateUpdate notices it.
 */
#include "app/screens/RewardFace.h"

#include <string>

#include "app/screens/UiKit.h"
#include "core/data/GameConfig.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Zarvo::App {

namespace {

namespace Palette = UiKit::Palette;

struct Look {
    engine::Color color;
    const char* glyph;
};

// The reward kind whose sprite the configuration names so; None for any other name.
RewardType KindOfSprite(const std::string& name) {
    const GameConfig* config = _BaseBehaviour::Config();
    // An empty name is turned away here so that it cannot match a row whose icon is empty too.
    if (!config || name.empty()) return RewardType::None;
    for (const RewardSprite& row : config->rewardSprites)
        if (row.icon == name) return row.type;
    return RewardType::None;
}

class RewardFace : public engine::Behaviour {
public:
    engine::Handle<engine::UI::Image> icon;
    engine::Handle<engine::UI::Text> glyph;

    void LateUpdate() override {
        if (!icon) return;
        const std::string name = icon->sprite() ? icon->sprite()->name : std::string();
        // m_Name starts empty, so the flag is what lets an icon without a sprite through on the
        // first pass. After that, an unchanged name ends the call before the configuration is
        // searched.
        if (m_IsDrawn && name == m_Name) return;
        m_IsDrawn = true;
        m_Name = name;
        Look look{icon->color(), ""};
        switch (KindOfSprite(name)) {
        case RewardType::Gold:
            look = {Palette::GOLD, ""};
            break;
        case RewardType::Hint:
            look = {Palette::GREEN, "?"};
            break;
        case RewardType::Helicopter:
            look = {Palette::BLUE, "\u2708"};
            break;
        case RewardType::None:
            if (glyph) glyph->SetText("");
            return;
        }
        icon->SetColor(look.color);
        if (glyph) glyph->SetText(look.glyph);
    }

private:
    bool m_IsDrawn = false;
    std::string m_Name;
};

} // namespace

void FaceReward(engine::UI::Image* icon, int glyphSize) {
    if (!icon) return;
    engine::GameObject* object = icon->gameObject();
    // The glyph's box copies the icon's size once, so the icon must have its size before this
    // call.
    const glm::vec2 size = engine::UI::RectTransform::Of(object)->sizeDelta();
    auto* face = object->AddComponent<RewardFace>();
    face->icon = icon;
    face->glyph = UiKit::Label(object, "Glyph", "", glyphSize, Palette::WHITE, true, size);
}

} // namespace Zarvo::App
