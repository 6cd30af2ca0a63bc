#include "app/screens/EffectsLayout.h"

#include <array>
#include <string>

#include "app/screens/UiKit.h"
#include "core/ui/ConfettiGroup.h"
#include "core/ui/EffectCoin.h"
#include "core/ui/EffectCoinGroup.h"
#include "core/ui/ScreenEffect.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UILayer.h"

namespace Zarvo::App {

namespace {

using namespace UiKit;

constexpr const char* COIN_TEMPLATE = "UI/EffectCoin";
// The red-light flash at its brightest: a clear red over the board, which stays readable under it.
constexpr float FLASH_PEAK_ALPHA = 0.35f;
constexpr float COIN_SIZE = 36.0f;

// Paper colours of the confetti: the main system's and one per child system.
constexpr std::array<engine::Color, 5> CONFETTI_COLORS = {
    Palette::GOLD, Palette::RED, Palette::BLUE, Palette::GREEN, engine::Color::FromBytes(200, 110, 220)};

// One colour of confetti: a burst that springs out of a point and drifts down, drawn in the UI.
engine::ParticleSystem* AddConfetti(engine::GameObject* object, const engine::Color& color) {
    object->SetLayer(engine::UI::UI_LAYER);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->main.duration = 1.0f;
    system->main.loop = false;
    system->main.playOnAwake = false;
    system->main.startLifetime = {2.4f, 3.4f};
    system->main.startSpeed = {260.0f, 680.0f};
    system->main.startSize = {10.0f, 18.0f};
    system->main.startColor = color;
    system->main.gravityModifier = 42.0f; // about 410 canvas units per second squared
    system->emission.rateOverTime = 0.0f;
    system->emission.bursts = {{0.0f, 36}};
    system->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    system->shape.radius = 24.0f;
    system->renderer.shape = engine::ShapeKind::Quad;
    system->renderer.fadeOut = true;
    object->AddComponent<engine::UI::ParticleGraphic>();
    return system;
}

engine::GameObject* BuildCoin(engine::Scene& s) {
    engine::GameObject* coin = s.CreateGameObject("EffectCoin");
    engine::UI::RectTransform::Of(coin)->SetSizeDelta({COIN_SIZE, COIN_SIZE});
    auto* image = coin->AddComponent<engine::UI::Image>(Palette::GOLD);
    image->SetSprite(engine::UI::Sprite::MakeCircle("coin", COIN_SIZE));
    image->raycastTarget = false;
    return coin;
}

} // namespace

ConfettiGroup* BuildConfetti(engine::GameObject* parent) {
    engine::GameObject* root = Node(parent, "Confetti");
    // The burst springs from above the win screen's title.
    engine::GameObject* burst = parent->scene().CreateGameObject("ConfettiGroup", root->transform());
    Place(burst, Anchor::Top, {0.0f, -260.0f});
    auto* group = burst->AddComponent<ConfettiGroup>();
    group->mainVfx = AddConfetti(burst, CONFETTI_COLORS[0]);
    for (size_t i = 1; i < CONFETTI_COLORS.size(); ++i) {
        engine::GameObject* child =
            parent->scene().CreateGameObject("Confetti" + std::to_string(i), burst->transform());
        AddConfetti(child, CONFETTI_COLORS[i]);
    }
    // The routine's area: the upper half of the screen around the burst point.
    group->areaX = {-200.0f, 200.0f};
    group->areaY = {-120.0f, 160.0f};
    group->radiusNoOverlap = 120.0f;
    return group;
}

void BuildFlashAndCoinBurst(engine::GameObject* parent, EffectCoin* gold, UIGroup* ui, EffectParts& parts) {
    engine::GameObject* flashObject = Node(parent, "ScreenEffect");
    // The flash pulses its image to full alpha; the group keeps that a tint the board shows through.
    auto* tint = flashObject->AddComponent<engine::UI::CanvasGroup>();
    tint->SetAlpha(FLASH_PEAK_ALPHA);
    tint->blocksRaycasts = false;
    tint->interactable = false;
    auto* image = flashObject->AddComponent<engine::UI::Image>(Palette::RED.WithAlpha(0.0f));
    image->raycastTarget = false;
    auto* flash = flashObject->AddComponent<ScreenEffect>();
    flash->Image = image;
    flash->startColor = image->color();
    parts.flash = flash;
    if (ui) ui->ScreenEffect = flash;

    if (!engine::Templates::Has(COIN_TEMPLATE)) engine::Templates::Register(COIN_TEMPLATE, BuildCoin);
    engine::GameObject* burstObject = Node(parent, "EffectCoinGroup");
    auto* burst = burstObject->AddComponent<EffectCoinGroup>();
    burst->coinPrefab = COIN_TEMPLATE;
    burst->coinParent = burstObject->transform();
    burst->coinMoveFromT = burstObject->transform(); // the screen's centre
    if (gold) burst->coinMoveToT = gold->gameObject()->transform();
    burst->spawnRadius = 90.0f;
    parts.coinBurst = burst;
}

} // namespace Zarvo::App
