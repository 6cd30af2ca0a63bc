#pragma once
// A rotator (code 8): a turntable whose link arms carry the cars around it by a quarter, half or
// three-quarter turn, whichever first lands every linked car on a free cell; the cars keep their heading.
// A tap costs a move also when the turn is blocked; the blocker blinks (a car) and the phone vibrates.
//
//   Init()                         arms get the linked cars of their direction and show
//   IsClickable()                  idle, a move left, playing, at least one linked car
//   CalculateRotationAngle(blink)  the angle a tap turns by (0: blocked); one to four arms take the first
//                                  fit of the search, so a turn never lands a car on a blocker
//   CalculateAngle(angles)         the first fitting angle, else 0 with the blocker of the smallest angle
//   Rotate() / UpdateDisplay()     the turn (TURN_TIME), then the move it costs
#include <utility>
#include <vector>

#include "engine/PointerEvents.h"
#include "modes/unpuzzle/UnpuzzleObject.h"

namespace engine {
class GameObject;
}

namespace Zarvo::Unpuzzle {

class Car;
class LinkArm;

class Rotator : public UnpuzzleObject, public engine::IPointerDownHandler {
public:
    static constexpr float TURN_TIME = 0.6f;
    static constexpr float BUTTON_UP = 3.0f;
    static constexpr const char* VIBRATE_MEDIUM = "VIBRATE_MEDIUM";
    static constexpr int MAX_ARMS = 4;

    std::vector<engine::Handle<Car>> listCarsConnect;
    std::vector<engine::Handle<LinkArm>> listLinkArms;
    engine::Handle<engine::GameObject> button;
    engine::Handle<engine::GameObject> hint;
    std::vector<int> m_TutorialLevel{13};

    void Init();
    void OnPointerDown() override;
    bool IsClickable() const;
    void Rotate();
    void UpdateDisplay();
    int CalculateRotationAngle(bool blink) const;
    std::pair<int, UnpuzzleObject*> CalculateAngle(const std::vector<int>& possibleAngles) const;
    GridPos CalculateNextGridPosition(const UnpuzzleObject* obj, int angle) const;
    void RemoveCarLink(Car* car);
    // Arms switched on.
    int ActiveArmCount() const;
};

} // namespace Zarvo::Unpuzzle
