/*
 * Picks decorations at random within each row's copy limit and places them in the scene.
 * PickDecoration makes the draws and keeps the counts; InstantiateDecoration turns its result into
 * an object. The counts live in the decoration rows and carry over between calls, so ClearData has
 * to run before a new board or used-up rows stay excluded.
 */
#include "core/data/ThemeData.h"

#include <string>

#include "core/data/ConfigCheck.h"
#include "core/util/RandomPro.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"

namespace Zarvo {

void ThemeData::ClearData() {
    for (DecorationData& data : decorations)
        data.currentSpawnCount = 0;
}

std::optional<DecorationPlacement> ThemeData::PickDecoration(RandomPro& randomPro,
                                                             const glm::vec3& position) {
    // Collecting the usable rows first means one draw is enough, with no retries. A row has one
    // entry however many copies it has left.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(decorations.size()); ++i) {
        if (decorations[i].currentSpawnCount < decorations[i].maxSpawn) candidates.push_back(i);
    }
    if (candidates.empty()) return std::nullopt;

    // The draw picks a slot in candidates, not a row: with rows 0 and 2 left, slot 1 means row 2.
    const int index = candidates[randomPro.Range(0, static_cast<int>(candidates.size()))];
    // A reference, so the count raised at the end reaches the stored row.
    DecorationData& pick = decorations[index];

    DecorationPlacement placement;
    placement.decorationIndex = index;
    placement.decoration = pick.decoration;
    placement.position = position;

    // One value serves all three axes, which keeps the decoration's proportions.
    const float s = randomPro.Range(pick.scaleRange.x, pick.scaleRange.y);
    placement.localScale = glm::vec3(s, s, s);

    // None keeps this angle and makes no draw, while the other kinds draw once. Changing a row's
    // rotation kind can therefore shift all later picks from the same seed.
    float angle = -90.0f;
    switch (pick.rotation) {
    case DecorationRotation::DivisibleBy90:
        // A quarter-turn count: 3 gives 270 degrees.
        angle = static_cast<float>(randomPro.Range(0, 4) * 90);
        break;
    case DecorationRotation::Random:
        angle = static_cast<float>(randomPro.Range(0, 360));
        break;
    case DecorationRotation::None:
        break;
    }
    placement.eulerAngles = glm::vec3(angle, -90.0f, 90.0f);

    pick.currentSpawnCount += 1;
    return placement;
}

engine::GameObject* ThemeData::InstantiateDecoration(RandomPro& randomPro, engine::Transform* parent,
                                                     const glm::vec3& position) {
    const std::optional<DecorationPlacement> placement = PickDecoration(randomPro, position);
    if (!placement) return nullptr;
    engine::GameObject* copy = engine::Templates::Instantiate(placement->decoration, parent);
    if (!copy) return nullptr;
    engine::Transform* transform = copy->transform();
    // Position and rotation are world values but the scale is local to parent.
    transform->SetPosition(placement->position);
    transform->SetLocalScale(placement->localScale);
    transform->SetRotation(engine::Transform::Euler(placement->eulerAngles));
    return copy;
}

void ThemeData::Validate(const ConfigCheck& check) const {
    for (size_t i = 0; i < decorations.size(); ++i) {
        const std::string row = "decorations[" + std::to_string(i) + "]";
        // A maxSpawn of 0 is allowed and keeps the row from being picked.
        check.Require(decorations[i].maxSpawn >= 0, row + ".maxSpawn", "must not be negative");
        check.Require(decorations[i].scaleRange.x > 0.0f &&
                          decorations[i].scaleRange.x <= decorations[i].scaleRange.y,
                      row + ".scaleRange", "expected 0 < smallest <= largest");
    }
}

} // namespace Zarvo
