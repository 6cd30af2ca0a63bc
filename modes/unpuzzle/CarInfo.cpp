/*
 * Turns a car to its heading, runs its hidden countdown and shapes its ring-road path. The heading
 * lives in the transform's local rotation, which the cover of a hidden car reads back. The path is
 * stored uncut, and the rounded version is built afresh on each request.
 */
#include "modes/unpuzzle/CarInfo.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "modes/unpuzzle/CountLabel.h"

namespace Zarvo::Unpuzzle {
namespace {

constexpr float SAME_POINT = 1e-5f;

// A repeated path point gives a near-zero vector; returning zero avoids a division that would
// spread NaN through the path.
glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < SAME_POINT ? glm::vec3(0.0f) : v / length;
}

} // namespace

void CarInfo::SetCarDirection(ObjectType code) {
    const auto it = m_CarDirectionDict.find(code);
    // A code outside the four directions gives (0, 0), which GetCarRotation maps to identity.
    vectorCarDirection = it != m_CarDirectionDict.end() ? it->second : GridPos{};
    SetCarDirection(
        glm::vec3(static_cast<float>(vectorCarDirection.x), static_cast<float>(vectorCarDirection.y), 0.0f));
}

void CarInfo::SetCarDirection(const glm::vec3& direction) {
    transform()->SetLocalRotation(GetCarRotation(direction));
}

glm::quat CarInfo::GetCarRotation(const glm::vec3& direction) {
    if (glm::length(direction) < SAME_POINT) return {1.0f, 0.0f, 0.0f, 0.0f};
    return engine::Transform::LookRotation(glm::vec3(0.0f, 0.0f, 1.0f), glm::normalize(direction));
}

// Set the direction first: the cover's counter-turn is taken from the rotation once, here, and
// does not follow later turns.
void CarInfo::SetCarHidden(int number) {
    hiddenCount = number;
    if (model) model->SetActive(false);
    if (engine::GameObject* cover = hideObject.Get()) {
        cover->SetActive(true);
        // Undoes the car's own turn so the cover reads the same whichever way the car faces.
        const float z = transform()->localEulerAngles().z;
        cover->transform()->SetLocalEulerAngles({0.0f, 0.0f, -z});
    }
    if (hideText) hideText->SetText(std::to_string(number));
}

void CarInfo::OnStartMoveCarWhileHidden(const std::function<void()>& onReveal) {
    // With a count of 2, the first call shows 1 and returns; the second shows 0, runs onReveal and
    // then swaps the cover for the model.
    --hiddenCount;
    if (hideText) hideText->SetText(std::to_string(hiddenCount));
    if (hiddenCount > 0) return;
    if (onReveal) onReveal();
    if (hideObject) hideObject->SetActive(false);
    if (model) model->SetActive(true);
}

std::vector<glm::vec3> CarInfo::GetMovePath() const {
    // Fewer than three points have no inner corner to cut.
    if (path.size() < 3) return path;
    std::vector<glm::vec3> out;
    out.reserve(path.size() * 2);
    out.push_back(path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        const glm::vec3& p = path[i];
        // Each inner corner becomes two points, one towards each neighbour. Corner (1, 0, 0)
        // between (0, 0, 0) and (1, 1, 0) gives (0.9, 0, 0) and (1, 0.1, 0).
        out.push_back(p + CORNER_CUT * UnitOrZero(path[i - 1] - p));
        out.push_back(p + CORNER_CUT * UnitOrZero(path[i + 1] - p));
    }
    out.push_back(path.back());
    return out;
}

// An empty or one-point path has length 0.
float CarInfo::GetPathLength() const {
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        length += glm::length(path[i] - path[i - 1]);
    return length;
}

} // namespace Zarvo::Unpuzzle
