#pragma once
// A car's heading, ring-road path and hidden countdown (a component on the car's object).
//
//   SetCarDirection(code)            vectorCarDirection from the code, and the car turned to it
//   GetCarRotation(dir)              looking along world forward (0, 0, 1) with dir as the up axis: a car's
//                                    up axis points where it drives (identity for a zero direction)
//   SetCarHidden(n)                  model off, cover on (kept upright on screen), label n
//   OnStartMoveCarWhileHidden(fn)    one countdown step; at 0 or below fn runs, cover off, model on
//   GetMovePath()                    the path with every inner corner cut by CORNER_CUT
//   GetPathLength()                  length of the uncut path
#include <functional>
#include <map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/unpuzzle/GridPos.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"

namespace engine {
class GameObject;
}

namespace Zarvo::Unpuzzle {

class CountLabel;

class CarInfo : public _BaseBehaviour {
public:
    static constexpr float CORNER_CUT = 0.1f;

    std::vector<glm::vec3> path;
    GridPos vectorCarDirection;
    engine::Handle<engine::GameObject> model;
    engine::Handle<engine::GameObject> hideObject;
    engine::Handle<CountLabel> hideText;
    int hiddenCount = 0;
    std::map<ObjectType, GridPos> m_CarDirectionDict{{ObjectType::Up, {0, 1}},
                                                     {ObjectType::Down, {0, -1}},
                                                     {ObjectType::Right, {1, 0}},
                                                     {ObjectType::Left, {-1, 0}}};

    void SetCarDirection(ObjectType code);
    void SetCarDirection(const glm::vec3& direction);
    static glm::quat GetCarRotation(const glm::vec3& direction);
    void SetCarHidden(int number);
    void OnStartMoveCarWhileHidden(const std::function<void()>& onReveal);
    std::vector<glm::vec3> GetMovePath() const;
    float GetPathLength() const;
};

} // namespace Zarvo::Unpuzzle
