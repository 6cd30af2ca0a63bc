/*
 * Turns a vehicle's heading and move code into what the board shows, and answers questions about
 * its grid route. A heading letter becomes a grid step, then a vector, then a rotation, and
 * GetCarRotation stores that vector on the way. The move code is kept as text: SetMoveDirection
 * matches the arrows to it, and GetCarMoveRequest later reads the same text. The letter and turn
 * tables stay in LevelRules.
 */
#include "modes/traffic_escape/CarInfo.h"

#include <cstdlib>

#include "core/data/ShopItemData.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"
#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"

namespace Zarvo::TrafficEscape {

int CarInfo::GetPathLength() const {
    if (path.size() < 2) return 0;
    int length = 0;
    // The cells (0,0), (0,3), (2,3) give 3 + 2 = 5. A diagonal leg would count both its axes.
    for (size_t i = 0; i + 1 < path.size(); ++i)
        length += std::abs(path[i + 1].x - path[i].x) + std::abs(path[i + 1].y - path[i].y);
    return length;
}

void CarInfo::SetCarDirection(const std::string& carDir) {
    const GridPos step = GetVectorCarDirection(carDir);
    SetCarDirection(glm::vec3(static_cast<float>(step.x), static_cast<float>(step.y), 0.0f));
}

void CarInfo::SetCarDirection(const glm::vec3& direction) {
    transform()->SetLocalRotation(GetCarRotation(direction));
}

// Not a plain getter: a caller that wants only the rotation still replaces the stored heading.
glm::quat CarInfo::GetCarRotation(const glm::vec3& direction) {
    directionVector = direction;
    return engine::Transform::LookRotation(glm::vec3(0.0f, 0.0f, 1.0f), direction);
}

GridPos CarInfo::GetVectorCarDirection(const std::string& carDirection) {
    // The check comes first so that the lookup below sees direction letters only.
    if (!LevelRules::IsDirectionLetter(carDirection))
        LevelError::Throw("GetCarDirection", "carDirection", carDirection);
    return LevelRules::GetVectorObjectDirection(carDirection);
}

void CarInfo::SetMoveDirection(const std::string& moveDir) {
    // The code is stored unchecked; one that names no arrow turns all five off.
    moveDirection = moveDir;
    SetActive(directionL.Get(), moveDir == "L");
    SetActive(directionR.Get(), moveDir == "R");
    SetActive(directionS.Get(), moveDir == "S");
    SetActive(directionUL.Get(), moveDir == "UL");
    SetActive(directionUR.Get(), moveDir == "UR");
}

void CarInfo::HideMoveDirection() {
    for (const auto& arrow : {directionL, directionR, directionS, directionUL, directionUR})
        SetActive(arrow.Get(), false);
}

std::string CarInfo::GetCarMoveRequest() const {
    return LevelRules::GetCarMoveRequest(moveDirection);
}

std::string CarInfo::GetCarDriveTurnRotate(const std::string& carDirection, char turnDirection) {
    return LevelRules::GetCarDriveTurnRotate(carDirection, turnDirection);
}

void CarInfo::SetArrowRender(const glm::vec3& pos, const CarModelData& data) {
    // The arrows share a parent, which none of them moves: the point in its space is found once.
    const engine::Transform* parent = nullptr;
    glm::vec3 local(0.0f);
    bool isPlaced = false;
    for (const engine::Handle<engine::GameObject>* handle :
         {&directionL, &directionR, &directionS, &directionUL, &directionUR}) {
        engine::GameObject* arrow = handle->Get();
        if (!arrow) continue;
        if (engine::ShapeRenderer* r = arrow->GetComponent<engine::ShapeRenderer>())
            r->color = data.ArrowColor;
        engine::Transform* t = arrow->transform();
        // Converts again only when an arrow hangs under another parent. The flag covers a first
        // arrow without a parent: its null would equal the initial null, and the arrow would land
        // at (0,0,0) instead of pos.
        if (!isPlaced || t->parent() != parent) {
            parent = t->parent();
            local = parent ? parent->InverseTransformPoint(pos) : pos;
            isPlaced = true;
        }
        t->SetLocalPosition(local);
        t->SetLocalScale(glm::vec3(data.scaleArrow));
    }
}

bool CarInfo::IsOverlapPath(const std::vector<GridPos>& otherPath) const {
    return TrafficEscapeObject::IsOverlapPath(m_ListGridOverlap, otherPath);
}

} // namespace Zarvo::TrafficEscape
