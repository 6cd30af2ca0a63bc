/*
 * Creates the basic interface pieces that the layouts combine. Node and Child make the rect
 * objects, one stretched over its parent and the other of a fixed size, and the other builders add
 * images, texts or a button to them. Most pieces start centred, and Place then moves them to an
 * edge or corner. Builders return the component or object they made, so a caller can go on
 * adjusting it.
 */
#include "app/screens/UiKit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Zarvo::App::UiKit {

using engine::GameObject;
using engine::UI::RectTransform;

namespace {

// Anchor points are fractions of the parent's rect with y growing upwards, so Top is y 1 and
// Bottom is y 0. The last return covers a value outside the enum.
glm::vec2 AnchorPoint(Anchor anchor) {
    switch (anchor) {
    case Anchor::TopLeft:
        return {0.0f, 1.0f};
    case Anchor::Top:
        return {0.5f, 1.0f};
    case Anchor::TopRight:
        return {1.0f, 1.0f};
    case Anchor::Left:
        return {0.0f, 0.5f};
    case Anchor::Center:
        return {0.5f, 0.5f};
    case Anchor::Right:
        return {1.0f, 0.5f};
    case Anchor::BottomLeft:
        return {0.0f, 0.0f};
    case Anchor::Bottom:
        return {0.5f, 0.0f};
    case Anchor::BottomRight:
        return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

GameObject* Child(GameObject* parent, const std::string& name, glm::vec2 size) {
    GameObject* go = parent->scene().CreateGameObject(name, parent->transform());
    RectTransform* rt = RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0.0f, 0.0f});
    return go;
}

} // namespace

GameObject* Node(GameObject* parent, const std::string& name) {
    GameObject* go = parent->scene().CreateGameObject(name, parent->transform());
    RectTransform::Of(go)->Stretch();
    return go;
}

// Anchors and pivot share one point, so pos is the distance between matching edges: Top with {0,
// -34} puts the object's top edge 34 below its parent's. Offsets into the parent are negative from
// the top or right and positive from the bottom or left.
GameObject* Place(GameObject* object, Anchor anchor, glm::vec2 pos) {
    RectTransform* rt = RectTransform::Of(object);
    const glm::vec2 p = AnchorPoint(anchor);
    rt->SetAnchors(p, p);
    rt->SetPivot(p);
    rt->SetAnchoredPosition(pos);
    return object;
}

engine::UI::Image* Panel(GameObject* parent, const std::string& name, glm::vec2 size,
                         const engine::Color& color, float cornerRadius) {
    GameObject* go = Child(parent, name, size);
    auto* image = go->AddComponent<engine::UI::Image>(color);
    // Radius 0 leaves the image without a sprite, which callers use for square pieces or to set a
    // sprite of their own.
    if (cornerRadius > 0.0f) image->SetSprite(engine::UI::Sprite::MakeRoundedRect("panel", cornerRadius));
    return image;
}

engine::UI::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size,
                        const engine::Color& color, bool bold, glm::vec2 box) {
    return LabelOn(Child(parent, name, box), text, size, color, bold);
}

engine::UI::Text* LabelOn(GameObject* go, const std::string& text, int size, const engine::Color& color,
                          bool bold) {
    auto* label = go->AddComponent<engine::UI::Text>(text, size);
    label->SetColor(color);
    label->fontStyle = bold ? engine::UI::FontStyle::Bold : engine::UI::FontStyle::Normal;
    label->alignment = engine::UI::TextAnchor::MiddleCenter;
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = size;
    // Long text may shrink to half its size but not below 10: 22 goes down to 11, while 17 would
    // give 8 and stops at 10.
    label->resizeTextMinSize = std::max(10, size / 2);
    // A label must not catch the pointer meant for the button under it.
    label->raycastTarget = false;
    return label;
}

engine::UI::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& text,
                               glm::vec2 size, const engine::Color& color, int textSize) {
    // The radius is capped at half the height, so a button 40 high gets 20 and one 92 high gets
    // 26.
    engine::UI::Image* face = Panel(parent, name, size, color, std::min(size.y * 0.5f, 26.0f));
    auto* shadow = face->gameObject()->AddComponent<engine::UI::Shadow>();
    shadow->effectColor = Palette::SHADOW;
    shadow->effectDistance = {0.0f, -5.0f};
    auto* button = face->gameObject()->AddComponent<engine::UI::Button>();
    button->SetTargetGraphic(face);
    // The label's box leaves 8 free at each side and 4 above and below.
    Label(face->gameObject(), "Label", text, textSize, Palette::WHITE, true, {size.x - 16.0f, size.y - 8.0f});
    return button;
}

engine::UI::Image* Badge(GameObject* parent, const std::string& name, const engine::Color& color,
                         float diameter) {
    GameObject* go = Child(parent, name, {diameter, diameter});
    // The badge sticks out past the corner by a quarter of its diameter, 6.5 each way at 26.
    Place(go, Anchor::TopRight, {diameter * 0.25f, diameter * 0.25f});
    auto* image = go->AddComponent<engine::UI::Image>(color);
    image->SetSprite(engine::UI::Sprite::MakeCircle("badge", diameter));
    image->raycastTarget = false;
    return image;
}

engine::UI::Image* Backdrop(GameObject* parent, const std::string& name, const engine::Color& color) {
    GameObject* go = Node(parent, name);
    return go->AddComponent<engine::UI::Image>(color);
}

} // namespace Zarvo::App::UiKit
