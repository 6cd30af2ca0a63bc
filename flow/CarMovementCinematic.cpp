/*
 * Plays the car on the win screen. ShowCarIn builds a new car and moves it from the start point to
 * the middle, where OnCarArrived brings up the buttons, by way of an ad call if the game is set up
 * for it. ShowCarOut moves the same car to the end point, destroys it and runs the caller's
 * callback. m_Car links the two halves, and each missing point has a fallback so the sequence
 * still finishes.
 */
#include "flow/CarMovementCinematic.h"

#include "core/data/Game.h"
#include "core/framework/Pool.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeView.h"
#include "engine/ui/UITweens.h"
#include "flow/ScreenLevelWin.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarInfo.h"
#include "modes/traffic_escape/CarSkin.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"

namespace Zarvo {

using engine::UI::RectTransform;

namespace {

// Goes through the whole subtree, because cameras choose what to draw by each object's own layer.
void SetLayerInChildren(engine::GameObject* object, int layer) {
    object->SetLayer(layer);
    for (engine::Transform* child : object->transform()->children())
        SetLayerInChildren(child->gameObject(), layer);
}

// The car takes the point's place: same anchors, pivot, position, scale and turn.
void PutAt(RectTransform* car, const RectTransform* point) {
    if (!car || !point) return;
    // Anchors and pivot go first, because the anchored position is measured from them.
    car->SetAnchors(point->anchorMin(), point->anchorMax());
    car->SetPivot(point->pivot());
    car->SetAnchoredPosition(point->anchoredPosition());
    if (const engine::Transform* t = point->gameObject()->transform()) {
        car->gameObject()->transform()->SetLocalScale(t->localScale());
        car->gameObject()->transform()->SetLocalRotation(t->localRotation());
    }
}

} // namespace

engine::GameObject* CarMovementCinematic::MakeCar(int seed) {
    engine::Transform* parentT = carParent ? carParent.Get() : transform();
    engine::GameObject* car = parentT->gameObject()->scene().CreateGameObject("WinCar", parentT);
    RectTransform::Of(car)->SetSizeDelta(carPosStart ? carPosStart->sizeDelta() : glm::vec2(170.0f, 96.0f));

    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    const std::string& path = level ? level->PrefabCar() : TrafficEscape::TrafficEscapeTemplates::CAR;
    engine::GameObject* model =
        engine::Templates::Has(path) ? engine::Templates::Instantiate(path, car->transform()) : nullptr;
    // With no template at the path, a plain white rectangle stands in, so callers get a car object
    // either way.
    if (!model) {
        car->AddComponent<engine::UI::Image>(engine::Color::White());
        return car;
    }
    // The copy is a picture: drawn by the view, not by the board's cameras.
    SetLayerInChildren(model, engine::UI::UI_LAYER);
    auto* view = car->AddComponent<engine::UI::ShapeView>();
    // The right-hand rotation applies first: a quarter turn about z, then the tilt about x.
    view->viewRotation = glm::angleAxis(glm::radians(VIEW_TILT), glm::vec3(1.0f, 0.0f, 0.0f)) *
                         glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    if (auto* vehicle = model->GetComponent<TrafficEscape::Car>()) {
        SetActive(vehicle->hint.Get(), false);
        if (vehicle->carInfo) vehicle->carInfo->HideMoveDirection();
        // The car the player wears, in its colour of the seed.
        if (level && vehicle->objectType.empty())
            vehicle->objectType = path == level->GetPrefabCar("C") ? "C" : "FT";
        if (auto* skin = model->GetComponent<TrafficEscape::CarSkin>())
            skin->SetCarSkin(TrafficEscape::CarSkin::CurrentCarData(), seed);
    }
    return car;
}

void CarMovementCinematic::ShowCarIn() {
    // Removes a car left from an earlier call, so two are never shown by this object at once.
    if (engine::Transform* old = m_Car.Get()) old->gameObject()->scene().Destroy(old->gameObject());
    m_Car = nullptr;
    SetActive(true);

    engine::GameObject* car = MakeCar(engine::Random::Range(0, SKIN_SEEDS));
    RectTransform* rect = RectTransform::Of(car);
    PutAt(rect, carPosStart.Get());
    m_Car = car->transform();

    // Without a middle point the car tweens to where it already stands, and OnCarArrived still
    // runs after TIME_MOVE.
    const glm::vec2 mid = carPosMid ? carPosMid->anchoredPosition() : rect->anchoredPosition();
    engine::UI::UITweens::DoAnchorPos(rect, mid, TIME_MOVE)->SetEase(engine::Ease::InOutQuad).OnComplete([] {
        OnCarArrived();
    });
}

void CarMovementCinematic::OnCarArrived() {
    auto showButtons = [] {
        // The screen is looked up when the buttons are due, not captured earlier, so a screen that
        // has gone by then is simply skipped.
        if (ScreenLevelWin* screen = Pool::Find<ScreenLevelWin>()) screen->ShowButtons(true);
    };
    ServicesController* services = Services();
    // Without the saga map or the services there is no ad step, and the buttons appear at once.
    if (!Game()->isHaveSagaMap || !services) {
        showButtons();
        return;
    }
    services->ShowFullAdsWithTime(Game()->timeDelayFullAds, showButtons, [] {
        if (ServicesController* s = Services()) s->PushEvent(TrackingEvent::SFAPosition("win"));
    });
}

void CarMovementCinematic::ShowCarOut(std::function<void()> callback) {
    engine::Transform* carT = m_Car.Get();
    // With no car to move, the callback runs immediately, so the caller's flow goes on.
    if (!carT) {
        if (callback) callback();
        return;
    }
    RectTransform* rect = RectTransform::Of(carT->gameObject());
    // Stops a drive-in that may still be running, which would otherwise fight the new tween over
    // the position; the car then jumps to the middle.
    engine::Tweens::Kill(rect);
    if (carPosMid) rect->SetAnchoredPosition(carPosMid->anchoredPosition());
    const glm::vec2 end = carPosEnd ? carPosEnd->anchoredPosition() : rect->anchoredPosition();
    engine::Handle<engine::Transform> moving(carT);
    engine::Handle<CarMovementCinematic> self(this);
    engine::UI::UITweens::DoAnchorPos(rect, end, TIME_MOVE)
        ->SetEase(engine::Ease::InOutQuad)
        .OnComplete([self, moving, callback = std::move(callback)] {
            if (engine::Transform* t = moving.Get()) t->gameObject()->scene().Destroy(t->gameObject());
            // ShowCarIn may have put a new car in m_Car during the move, so it is cleared only if
            // it still matches the one that left.
            if (self && self->m_Car.Get() == moving.Get()) self->m_Car = nullptr;
            if (callback) callback();
        });
}

} // namespace Zarvo
