#pragma once
// The offset curves behind punches, shakes and jumps: a list of keys walked at even steps.
//
//   PunchKeys   out to the punch, back past the start by elasticity, smaller each time, then 0
//   ShakeKeys   jumps of the given strength in ever-changing random directions (engine::Random), fading
//               out when asked, then 0; planar: in the x-y plane only
//   Sample      the offset at progress t (0..1) between the keys
//   JumpHeight  the height above the straight line of a jump at progress t: numJumps arcs of `power`
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class TweenShapes {
public:
    static std::vector<glm::vec3> PunchKeys(const glm::vec3& punch, float duration, int vibrato,
                                            float elasticity);
    static std::vector<glm::vec3> ShakeKeys(const glm::vec3& strength, float duration, int vibrato,
                                            float randomness, bool fadeOut, bool planar);
    static glm::vec3 Sample(const std::vector<glm::vec3>& keys, float t);
    static float JumpHeight(float t, float power, int numJumps);
    // How many swings a punch or shake of this length makes.
    static int SwingCount(float duration, int vibrato);
};

} // namespace engine
