#include "modes/traffic_escape/Barrier.h"

#include <charconv>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo::TrafficEscape {

float Barrier::GetBarSize(int barrierSize) {
    switch (barrierSize) {
    case 2:
        return 0.8f;
    case 3:
        return 1.0f;
    case 4:
        return 1.6f;
    default:
        return 0.5f;
    }
}

void Barrier::SetBarrierDataInfo() {
    // The checked level gives four tokens, a direction letter and a size of at least one cell.
    const std::vector<std::string> tokens = LevelRules::SplitCellData(cellData);
    if (tokens.size() < 4 || !LevelRules::IsDirectionLetter(tokens[2])) return;
    const bool open = tokens[1] == "O";
    int size = 0;
    std::from_chars(tokens[3].data(), tokens[3].data() + tokens[3].size(), size);
    const GridPos dir = GetVectorObjectDirection(tokens[2]);
    listGridOverlap.clear();
    for (int k = 0; k < size; ++k)
        listGridOverlap.push_back(gridPos + dir * k);
    SetSize(open, size);
    SetOpenClose(open, false);
    if (listGridOverlap.empty()) return;
    SetPillarToGrid(gridPos, dir, firstPillar.Get());
    SetPillarToGrid(listGridOverlap.back(), GridPos{-dir.x, -dir.y}, secondPillar.Get());
}

void Barrier::SetSize(bool /*isOpen*/, int size) {
    m_BarScaleX = GetBarSize(size);
    // Our bars run along local y: the scale of their length is the y scale.
    for (engine::Transform* bar : {firstBar.Get(), secondBar.Get()}) {
        if (!bar) continue;
        const glm::vec3 s = bar->localScale();
        bar->SetLocalScale({s.x, m_BarScaleX, s.z});
    }
    if (engine::Transform* t = barCollider.Get()) {
        // The trigger lies over the covered cells, a little longer than they are.
        if (auto* box = t->gameObject()->GetComponent<engine::BoxCollider>()) {
            const float cells = static_cast<float>(size);
            box->SetCenter({0.0f, (cells - 1.0f) * 0.5f, box->center().z});
            box->SetSize({box->size().x, cells * BAR_COLLIDER_STRETCH, box->size().z});
        }
    }
}

void Barrier::SetPillarToGrid(GridPos cell, GridPos inner, engine::Transform* pillar) {
    if (!pillar) return;
    engine::Transform* other = pillar == firstPillar.Get() ? secondPillar.Get() : firstPillar.Get();
    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    if (!level) return;
    const glm::vec3 centre = level->GetWorldPosFromGridPos(cell);
    // On a road the pillar stands at the end cell's outer edge; off the road a quarter cell inwards.
    const glm::vec3 pos = level->IsRoad(cell)
                              ? (centre + level->GetWorldPosFromGridPos(cell - inner)) * 0.5f
                              : centre + (level->GetWorldPosFromGridPos(cell + inner) - centre) * 0.25f;
    SetPillarPosition(pos, pillar, other);
}

void Barrier::SetPillarPosition(const glm::vec3& pos, engine::Transform* pillarA,
                                engine::Transform* pillarB) {
    if (!pillarA) return;
    pillarA->SetPosition(pos);
    // Both pillars stand at one height off the board (our height axis is z).
    if (pillarB) {
        glm::vec3 local = pillarA->localPosition();
        local.z = pillarB->localPosition().z;
        pillarA->SetLocalPosition(local);
    }
    pillarA->gameObject()->SetActive(true);
    // The bars hinge on the pillars.
    engine::Transform* bar = pillarA == firstPillar.Get() ? firstBar.Get() : secondBar.Get();
    if (bar) {
        glm::vec3 local = bar->localPosition();
        const glm::vec3 at = pillarA->localPosition();
        bar->SetLocalPosition({at.x, at.y, local.z});
    }
}

void Barrier::SetOpenClose(bool isOpen, bool /*isTween*/) {
    m_IsOpen = isOpen;
    // Both lamps show the first lamp's state colour.
    const engine::Color lamp = isOpen ? matLightGreen : matLightRed;
    for (engine::ShapeRenderer* light : {firstLight.Get(), secondLight.Get()})
        if (light) light->color = lamp;
    const engine::Color glow = isOpen ? colorOpen : colorClose;
    SetStartColor(firstLightGlow.Get(), glow);
    SetStartColor(secondLightGlow.Get(), glow);
    engine::Tweens::Kill(TweenMoveID(), false);
    ScaleBar(firstBar.Get(), m_BarScaleX, isOpen);
    ScaleBar(secondBar.Get(), m_BarScaleX, isOpen);
}

void Barrier::ScaleBar(engine::Transform* bar, float /*scaleTarget*/, bool isOpen) {
    if (!bar) return;
    bar->gameObject()->SetActive(true);
    // A boom: the bar reaches along its local +y from the hinge and its tip rises off the board (our
    // height is -z) by turning about the road's heading, local x. The second bar is the first turned half
    // a turn about the board's normal.
    const glm::quat base = bar == secondBar.Get()
                               ? glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f))
                               : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float lift = glm::radians(isOpen ? OPEN_ANGLE : 0.0f);
    const glm::quat target = base * glm::angleAxis(lift, glm::vec3(1.0f, 0.0f, 0.0f));
    engine::Tweens::DoLocalRotateQuaternion(bar, target, TWEEN_TIME)->SetId(TweenMoveID());
}

void Barrier::SetStartColor(engine::ParticleSystem* ps, const engine::Color& color) {
    if (!ps) return;
    ps->main.startColor = color;
    ps->Clear();
    ps->Emit(1);
}

void Barrier::SetLightStop() {
    for (engine::ParticleSystem* ps : {firstLightGlow.Get(), secondLightGlow.Get()})
        if (ps) ps->Stop();
}

} // namespace Zarvo::TrafficEscape
