/*
 * Works out where a face appears and which template it copies, then runs one coroutine for each
 * emote. The coroutine waits for the end of the frame, makes the copy and hands it to two separate
 * tweens: a move, and a sequence that waits, fades and destroys the copy. No list of live emotes
 * is kept, so several can be up at once.
 */
#include "core/ui/CarEmote.h"

#include <memory>
#include <vector>

#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

namespace Zarvo {

float CarEmote::HappyOffset(const glm::vec3& up) {
    // The band of 0.1 either side of zero counts as across: an up.y of 0.05 gives 0.5.
    if (up.y < -0.1f) return 1.0f;
    if (up.y > 0.1f) return 2.0f;
    return 0.5f;
}

TemplateId CarEmote::PickEmote(const std::vector<TemplateId>& list) {
    if (list.empty()) return {};
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

void CarEmote::SpawnEmoteHappy(const engine::Transform& car) {
    const glm::vec3 up = car.up();
    // Subtracting along the up axis puts the face behind: a vehicle at y 3 that faces up the
    // screen shows it at y 1.
    const glm::vec3 pos = car.position() - HappyOffset(up) * up + glm::vec3(0.0f, 0.0f, TOWARDS_CAMERA);
    SpawnEmote(pos, PickEmote(Config()->ListEmoteHappy), 0.0f, false);
}

void CarEmote::SpawnEmoteAngry(const glm::vec3& pos) {
    SpawnEmote(pos + glm::vec3(0.0f, 0.0f, TOWARDS_CAMERA), PickEmote(Config()->ListEmoteAngry), 0.0f, false);
}

void CarEmote::SpawnEmote(const glm::vec3& pos, const TemplateId& emote, float rot, bool isDriveOut) {
    StartCoroutine(EmoteRoutine(pos, emote, rot, isDriveOut));
}

// The position and the template id are taken by value, because the routine runs on after its
// caller's arguments are gone.
engine::Routine CarEmote::EmoteRoutine(glm::vec3 pos, TemplateId emote, float rot, bool isDriveOut) {
    const engine::WaitForEndOfFrame endOfFrame;
    co_await endOfFrame;
    // The switch is read after the wait, so its value at the end of the frame decides.
    if (!PlayerData()->isHaveEmote || !engine::Templates::Has(emote)) co_return;
    engine::GameObject* copy = engine::Templates::Instantiate(emote, nullptr);
    if (!copy) co_return;
    const IGamePlay* gamePlay = GamePlayState();
    // A pedestrian board is seen through the flipped camera: the face turns with it.
    float turn = 0.0f;
    if (gamePlay && !gamePlay->IsDriveOutLevel() && gamePlay->IsPedestrianLevel()) turn = 180.0f;
    engine::Transform* t = copy->transform();
    t->SetPosition(pos);
    t->SetRotation(engine::Transform::Euler({rot, 0.0f, turn}));
    t->SetLocalScale(glm::vec3(SCALE));
    if (isDriveOut)
        engine::Tweens::DoMoveZ(t, pos.z + RISE, RISE_TIME);
    else
        engine::Tweens::DoMoveY(t, pos.y + RISE, RISE_TIME);
    // The fade scales each shape's own alpha.
    struct Shape {
        engine::Handle<engine::ShapeRenderer> renderer;
        float alpha;
    };
    // The list is shared with the fade's setter, which still runs after this routine has ended. A
    // shape that starts at alpha 0.8 is at 0.4 when the factor is 0.5.
    auto shapes = std::make_shared<std::vector<Shape>>();
    for (engine::ShapeRenderer* r : copy->GetComponentsInChildren<engine::ShapeRenderer>(true))
        shapes->push_back({engine::Handle<engine::ShapeRenderer>(r), r->color.a});
    const engine::Handle<engine::GameObject> handle(copy);
    auto fade = engine::Tweens::CreateSequence();
    // The wait is as long as the rise, so the fade starts at 0.7 s and ends at 1.7 s.
    fade->AppendInterval(RISE_TIME);
    fade->Append(engine::Tweens::DoFloat([] { return 1.0f; },
                                         [shapes](float a) {
                                             for (const Shape& shape : *shapes)
                                                 if (shape.renderer)
                                                     shape.renderer->color.a = shape.alpha * a;
                                         },
                                         0.0f, FADE_TIME));
    // The copy may be gone before this runs, so it is reached through a handle.
    fade->AppendCallback([handle] {
        if (engine::GameObject* o = handle.Get()) o->scene().Destroy(o);
    });
    fade->SetUpdate(true).SetTarget(copy);
}

} // namespace Zarvo
