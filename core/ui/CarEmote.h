#pragma once
// The faces that float up over a vehicle: a happy one when it leaves the board, an angry one when it hits
// something. Each is a copy of a template of the configuration's lists, shown at the end of the frame
// unless the player switched emotes off, rising 0.5 in 0.7 s, then fading for 1 s and gone.
//
//   SpawnEmoteHappy(car)        behind the leaving vehicle, by how it faces (see HappyOffset)
//   SpawnEmoteAngry(pos)        at the point of the hit
//   SpawnEmote(pos, t, rot, isDriveOut)   template t turned rot degrees about x; a drive-out emote rises
//                                         along z (the ring lies in the x-z plane), others along y
// Every template of a list can be drawn.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/data/AssetIds.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Zarvo {

class CarEmote : public _BaseBehaviour {
public:
    static constexpr float SCALE = 0.3f;
    static constexpr float RISE = 0.5f;
    static constexpr float RISE_TIME = 0.7f;
    static constexpr float FADE_TIME = 1.0f;
    static constexpr float TOWARDS_CAMERA = -0.5f; // z offset of a board emote

    void SpawnEmoteHappy(const engine::Transform& car);
    void SpawnEmoteAngry(const glm::vec3& pos);
    void SpawnEmote(const glm::vec3& pos, const TemplateId& emote, float rot, bool isDriveOut);

    // How far behind its centre a leaving vehicle shows its face: 2 when its up axis points up the
    // screen, 1 when down, 0.5 across.
    static float HappyOffset(const glm::vec3& up);
    // A template of the list at the engine's random index; empty for an empty list.
    static TemplateId PickEmote(const std::vector<TemplateId>& list);

private:
    engine::Routine EmoteRoutine(glm::vec3 pos, TemplateId emote, float rot, bool isDriveOut);
};

} // namespace Zarvo
