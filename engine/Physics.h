#pragma once
// Queries over the colliders of the current scene, the trigger step and pointer hits on colliders.
//
// Queries see colliders that are alive, enabled and active in the hierarchy, on a layer in layerMask
// (bit i: layer i), triggers included unless hitTriggers is false.
//   Raycast(ray, hit, max, mask)         the nearest entry point within max (ties: the older collider)
//   OverlapBox / OverlapSphere           every collider touching the volume, in creation order
//
// Trigger step (Simulate), run by a fixed-step hook that the first collider installs:
//   pairs of overlapping colliders on different objects, at least one a trigger, are compared with the
//   last step's: new pairs get OnTriggerEnter, kept pairs OnTriggerStay, ended pairs OnTriggerExit.
//   Pairs go in order of (older collider, newer collider); each pair calls the ITriggerListener
//   components of the older collider's object with the newer collider, then the reverse.
//   A pair ends when the volumes part or a collider is disabled or deactivated; a destroyed collider's
//   pairs are dropped without an exit. Listeners on an object that is inactive or destroyed are skipped.
//
// Pointer (DispatchPointer): screen pixels, (0,0) at the bottom-left, as Camera uses them. Down casts a
// ray from Camera::main() (its culling mask as the layer mask, out to its far plane) and calls the
// IPointerDownHandler components of the object hit, or of its nearest parent that has pointer handlers.
// Up calls the IPointerUpHandler components of the object that pointer went down on.
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Collider.h"
#include "engine/Geometry.h"

namespace engine {

class Physics {
public:
    static constexpr int ALL_LAYERS = ~0;

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
                        int layerMask = ALL_LAYERS, bool hitTriggers = true);
    // halfExtents of a box turned by rotation.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                             int layerMask = ALL_LAYERS, bool hitTriggers = true);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                int layerMask = ALL_LAYERS, bool hitTriggers = true);

    // One trigger step now. The fixed-step hook calls it; calls from inside a listener are ignored.
    static void Simulate();
    // Pairs in contact after the last step.
    static int ContactCount();

    // Returns whether a handler object was found (down) or the pressed object received the up.
    static bool DispatchPointer(const glm::vec2& screenPoint, bool down, int pointerId = 0);

    // Forgets contacts and pressed pointers (a new run, or a test) and makes sure the hook is installed.
    static void Reset();

private:
    friend class Collider;
    static void Register(Collider* collider);
    // Installs the fixed-step hook unless it is still in the player loop.
    static void EnsureHook();
};

} // namespace engine
