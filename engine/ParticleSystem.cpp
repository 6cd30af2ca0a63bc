/*
 * Simulates particles and turns the live ones into draw entries that face the camera. Update
 * scales the frame time and hands it to Advance, which ages and moves the existing particles,
 * drops the dead, then emits; a particle made in a step therefore first moves in the next one.
 * Rate, bursts and Emit all create through Spawn, where the cap is applied. The public controls
 * collect systems with Targets and act on each in turn. A run ends only in EndIfDone, once
 * emission is off and no particle is left.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// A non-finite value reads as 0, a negative one as 0.
float NonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

glm::vec3 Finite(const glm::vec3& v) {
    return {Finite(v.x), Finite(v.y), Finite(v.z)};
}

// A disabled shape returns these defaults whole, and Box replaces only the position, so its
// particles fly along +z.
struct ShapeSample {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// A start point and direction in the object's axes.
ShapeSample SampleShape(const ParticleSystem::ShapeModule& shape) {
    ShapeSample s;
    if (!shape.enabled) return s;
    const float radius = NonNegative(shape.radius);
    switch (shape.shapeType) {
    case ParticleSystemShapeType::Sphere: {
        // Even over the sphere's surface: z even in -1..1, the turn about z even.
        const float z = Random::Range(-1.0f, 1.0f);
        const float phi = Random::Range(0.0f, glm::two_pi<float>());
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        s.direction = {ring * std::cos(phi), ring * std::sin(phi), z};
        s.position = s.direction * (radius * Random::value());
        break;
    }
    // The square root evens the points out over the disc's area: a quarter of them land within
    // half the radius.
    case ParticleSystemShapeType::Cone: {
        // A point on the base disc; the farther out, the more the direction leans out, up to angle.
        const float reach = std::sqrt(Random::value());
        const float phi = Random::Range(0.0f, glm::two_pi<float>());
        // With angle 25, a point halfway out leans 12.5 degrees and one on the rim 25. The clamp
        // at 90 keeps directions from pointing backwards.
        const float lean = glm::radians(std::clamp(Finite(shape.angle), 0.0f, 90.0f)) * reach;
        const glm::vec2 around{std::cos(phi), std::sin(phi)};
        s.position = glm::vec3(around * (radius * reach), 0.0f);
        s.direction = {around.x * std::sin(lean), around.y * std::sin(lean), std::cos(lean)};
        break;
    }
    case ParticleSystemShapeType::Box: {
        const glm::vec3 size = Finite(shape.boxSize);
        // Drawn into named locals because C++ leaves the evaluation order of call arguments open;
        // drawing inside the constructor call could swap axes between compilers and break
        // repeatable runs.
        const float x = Random::Range(-0.5f, 0.5f);
        const float y = Random::Range(-0.5f, 0.5f);
        const float z = Random::Range(-0.5f, 0.5f);
        s.position = glm::vec3(x, y, z) * size;
        break;
    }
    }
    return s;
}

} // namespace

float ParticleRange::Pick() const {
    if (min == max) return min;
    return Random::Range(min, max);
}

// A non-finite duration also ends up as MIN_DURATION. The positive length is what makes every full
// cycle in EmitOverTime use up some time.
float ParticleSystem::Duration() const {
    const float d = Finite(main.duration);
    return std::max(d, MIN_DURATION);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // This system first, even when another one sits before it on the same object.
    std::erase(all, this);
    all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren))
        ps->PlayOne();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    for (ParticleSystem* ps : Targets(withChildren))
        ps->StopOne(stopBehavior);
}

// Works on a stopped system too, which then reads as paused instead of stopped until Play or Stop
// lifts the flag.
void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren))
        ps->m_Paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren))
        ps->ClearOne();
}

void ParticleSystem::PlayOne() {
    const bool wasPaused = m_Paused;
    m_Paused = false;
    // Paused while dying after a Stop, a system only resumes dying and does not emit again; dying
    // without a pause, it falls through to a new cycle.
    if (m_Alive && (m_Emitting || wasPaused)) return; // running, or resumed where it was
    // A fresh cycle; particles still dying from an earlier Stop live on.
    m_Alive = true;
    m_Emitting = true;
    m_Time = 0.0f;
    m_RateCarry = 0.0f;
    // EmitOverTime leaves out the start of its span, so bursts at time 0 have to be fired here.
    FireBursts(0.0f, 0.0f, true);
}

void ParticleSystem::StopOne(ParticleSystemStopBehavior stopBehavior) {
    // Advance does nothing while paused, so particles left by StopEmitting would otherwise hang
    // forever.
    m_Paused = false;
    m_Emitting = false;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) m_Particles.clear();
    EndIfDone();
}

void ParticleSystem::ClearOne() {
    m_Particles.clear();
    EndIfDone();
}

void ParticleSystem::EndIfDone() {
    if (m_Emitting || !m_Particles.empty()) return;
    m_Alive = false;
    m_Time = 0.0f;
    m_RateCarry = 0.0f;
}

// Leaves m_Emitting alone: on a stopped system the new particles move and die, but rate and bursts
// stay off.
int ParticleSystem::Emit(int count) {
    const int made = Spawn(count);
    if (made > 0) m_Alive = true;
    return made;
}

int ParticleSystem::Spawn(int count) {
    // With a cap of 100 and 97 alive, a count of 10 makes 3. A cap lowered below the live count
    // gives negative room, read as 0; the living stay.
    const int room = std::max(0, main.maxParticles) - particleCount();
    const int n = std::min(std::max(0, count), std::max(0, room));
    const Transform* t = transform();
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World && t;
    // World particles take the object's placement once, here, and do not follow it later; local
    // ones stay in its axes until WorldPosition applies the transform.
    const glm::vec3 origin = world ? t->position() : glm::vec3(0.0f);
    const glm::quat turn = world ? t->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < n; ++i) {
        // Fixed draw order: lifetime, speed, size, then the shape.
        Particle p;
        p.startLifetime = NonNegative(main.startLifetime.Pick());
        p.remainingLifetime = p.startLifetime;
        const float speed = Finite(main.startSpeed.Pick());
        p.size = NonNegative(main.startSize.Pick());
        p.color = main.startColor;
        const ShapeSample s = SampleShape(shape);
        p.position = origin + turn * s.position;
        p.velocity = turn * (s.direction * speed);
        m_Particles.push_back(p);
    }
    return n;
}

// Covers the span after from up to and including to, so a burst on the border of two steps fires
// once: steps 0..0.5 and 0.5..1 fire a burst at 0.5 in the first.
void ParticleSystem::FireBursts(float from, float to, bool includeFrom) {
    if (!emission.enabled) return;
    for (const ParticleBurst& b : emission.bursts) {
        const float at = std::max(0.0f, Finite(b.time));
        if ((at > from || (includeFrom && at == from)) && at <= to) Spawn(b.count);
    }
}

// Walks the step cycle by cycle. Looping with duration 5 at time 4.5, a step of 1 covers 4.5..5,
// wraps, covers 0..0.5 and leaves the time at 0.5. Past MAX_CYCLES_PER_STEP the rest of the step
// is dropped.
void ParticleSystem::EmitOverTime(float seconds) {
    const float duration = Duration();
    const float rate = NonNegative(emission.rateOverTime);
    float t = std::min(m_Time, duration);
    float left = seconds;
    for (int cycle = 0; left > 0.0f && cycle < MAX_CYCLES_PER_STEP; ++cycle) {
        const bool reachesEnd = left >= duration - t;
        const float end = reachesEnd ? duration : t + left;
        const float step = end - t;
        left = reachesEnd ? left - step : 0.0f;
        if (emission.enabled) {
            // Only the fraction carries over: what the cap refuses is not owed later.
            const double owed = static_cast<double>(m_RateCarry) + static_cast<double>(rate) * step;
            // A carry of 0.9 plus rate 10 over 0.016 seconds owes 1.06: one particle now, 0.06
            // carried on.
            const double whole = std::floor(owed);
            m_RateCarry = static_cast<float>(owed - whole);
            // Limited before the cast, since converting a double beyond the range of int is
            // undefined.
            Spawn(static_cast<int>(std::min(whole, static_cast<double>(std::max(0, main.maxParticles)))));
        }
        FireBursts(t, end, false);
        t = end;
        if (!reachesEnd) break;
        if (!main.loop) {
            m_Emitting = false;
            break;
        }
        t = 0.0f;
        FireBursts(0.0f, 0.0f, true);
    }
    m_Time = t;
}

void ParticleSystem::Advance(float seconds) {
    if (!m_Alive || m_Paused || !(seconds > 0.0f) || !std::isfinite(seconds)) return;
    glm::vec3 gravity{0.0f, -GRAVITY * Finite(main.gravityModifier), 0.0f};
    const Transform* t = transform();
    // Local velocities turn with the object, so gravity is brought into its axes to keep pulling
    // along world -y.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && t)
        gravity = glm::inverse(t->rotation()) * gravity;
    for (Particle& p : m_Particles) {
        p.remainingLifetime -= seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Removed before emission, so their places under the cap are free for this step's new
    // particles.
    std::erase_if(m_Particles, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });
    if (m_Emitting) EmitOverTime(seconds);
    EndIfDone();
}

void ParticleSystem::Update() {
    const float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt * NonNegative(main.simulationSpeed));
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    StopOne(ParticleSystemStopBehavior::StopEmittingAndClear);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    const Transform* t = transform();
    if (main.simulationSpace == ParticleSystemSimulationSpace::World || !t) return particle.position;
    return t->position() + t->rotation() * particle.position;
}

void ParticleSystem::CollectShapes(const Camera& camera, std::vector<ShapeDraw>& out) const {
    if (!renderer.enabled || m_Particles.empty() || !camera.transform()) return;
    // Every particle takes the camera's rotation instead of aiming at its position, so the shapes
    // all lie parallel to the view plane.
    const glm::mat4 facing = glm::mat4_cast(camera.transform()->rotation());
    for (const Particle& p : m_Particles) {
        if (!(p.size > 0.0f)) continue;
        ShapeDraw d;
        d.shape = renderer.shape;
        d.segments = renderer.segments;
        d.model = glm::translate(glm::mat4(1.0f), WorldPosition(p)) * facing *
                  glm::scale(glm::mat4(1.0f), glm::vec3(p.size));
        d.color = p.color;
        // With 1 of 4 seconds left, an alpha of 0.8 is drawn as 0.2. A lifetime of 0 is skipped to
        // avoid dividing by it.
        if (renderer.fadeOut && p.startLifetime > 0.0f)
            d.color.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
        d.lit = false;
        d.sortingOrder = renderer.sortingOrder;
        d.sortingBias = renderer.sortingBias;
        out.push_back(d);
    }
}

} // namespace engine
