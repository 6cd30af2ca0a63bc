#pragma once
// The win car: drives in from the start point to the middle when the win screen shows, and on to the end
// point when the player goes on. The three points and the car hang under carParent with the same anchors,
// so the car moves between the points' anchored positions.
//
//   ShowCarIn()          a copy of the board's vehicle template (the fire truck in the Emergency mode) in
//                        the board's plain skin of a random seed 0 to 6, shown on the screen by a ShapeView;
//                        0.5 s from the start point to the middle; then the win screen's buttons (with the
//                        saga map after an interstitial "win")
//   ShowCarOut(callback) from the middle, 0.5 s to the end; the car is destroyed, then the callback. Without
//                        a car the callback runs at once.
// Without the template (a scene with no board) the car is a plain white block.
#include <functional>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::UI {
class RectTransform;
}

namespace Zarvo {

class CarMovementCinematic : public _BaseBehaviour {
public:
    static constexpr float TIME_MOVE = 0.5f;
    static constexpr int SKIN_SEEDS = 7; // seeds 0 to 6
    // The car as the screen sees it: driving to the right, seen from above and in front.
    static constexpr float VIEW_TILT = 58.0f; // degrees about x, after the turn to the right

    // Editor fields.
    engine::Handle<engine::Transform> carParent;
    engine::Handle<engine::UI::RectTransform> carPosStart;
    engine::Handle<engine::UI::RectTransform> carPosMid;
    engine::Handle<engine::UI::RectTransform> carPosEnd;

    void ShowCarIn();
    // Without a car the callback runs at once, so the way on never depends on the cinematic.
    void ShowCarOut(std::function<void()> callback);

    // The car shown now; null before the first ShowCarIn and once ShowCarOut has ended.
    engine::Transform* Car() const { return m_Car.Get(); }

private:
    engine::GameObject* MakeCar(int seed);
    static void OnCarArrived();

    engine::Handle<engine::Transform> m_Car;
};

} // namespace Zarvo
