#pragma once
// A small particle system: emits particles over time and in bursts from a simple shape, moves them
// with their speed and gravity, and draws each live one as a flat disc (or quad) turned to the camera.
//
// Index
//   Settings    main (duration, loop, playOnAwake, start values, gravity, cap, clock, space),
//               emission (rate over time, bursts), shape (sphere, cone, box), renderer (look, order)
//   Control     Play / Stop / Pause / Clear (each optionally with the child systems), Emit(count)
//   State       isPlaying, isEmitting, isPaused, isStopped, particleCount, time, particles
//
// States: Play starts emitting at time 0 (bursts at time 0 fire at once). A looping system wraps its
// time and fires its bursts again every cycle; a non-looping one stops emitting at duration. A system
// plays (isPlaying) while it emits or has live particles: Stop(StopEmitting) lets the particles die
// first, Stop(StopEmittingAndClear) ends it at once. Emit works in any state and keeps the system
// playing until those particles die. Pause freezes everything; Play resumes.
// Play is recorded on an inactive system and runs once it is active; switching a system off (object
// or component) stops and clears it. playOnAwake plays it each time it is switched on, so set it up
// inside a build scope (templates are) before its creation steps run.
// Particles simulate in Update on the scaled frame time (or the unscaled one, useUnscaledTime) times
// simulationSpeed. The local space follows the object's position and rotation (not its scale); sizes
// and speeds are world units in both spaces. Every random pick goes through engine::Random in a fixed
// order, so Random::InitState makes runs repeat exactly.
// Values that make no sense are read safely: a duration below MIN_DURATION counts as MIN_DURATION,
// negative counts, rates, sizes and caps as 0, non-finite values as 0.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/MeshShape.h"
#include "engine/RenderSystem.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Cone, Box };

// A start value picked evenly between two bounds for each new particle; equal bounds are a constant.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    ParticleRange() = default;
    ParticleRange(float constant) : min(constant), max(constant) {} // NOLINT: a constant reads as a range
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}

    // Draws from engine::Random only when the bounds differ.
    float Pick() const;
};

// count particles at time seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// One live particle; position and velocity are in the system's simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 1.0f;
    Color color = Color::White();
    float startLifetime = 1.0f; // seconds it lives in all
    float remainingLifetime = 1.0f;
};

class ParticleSystem : public Behaviour, public ShapeSource {
public:
    static constexpr float GRAVITY = 9.81f;        // world units per second squared, along -y
    static constexpr float MIN_DURATION = 0.05f;   // seconds
    static constexpr int MAX_CYCLES_PER_STEP = 64; // a looping system wraps at most this often per frame

    struct MainModule {
        float duration = 5.0f; // seconds of one emission cycle
        bool loop = true;
        bool playOnAwake = true;
        ParticleRange startLifetime{5.0f};
        ParticleRange startSpeed{5.0f};
        ParticleRange startSize{1.0f};
        Color startColor = Color::White();
        float gravityModifier = 0.0f; // times GRAVITY
        int maxParticles = 1000;
        bool useUnscaledTime = false;
        float simulationSpeed = 1.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second
        std::vector<ParticleBurst> bursts;
    };
    // Where particles start and which way they fly, in the object's axes (forward is +z).
    struct ShapeModule {
        bool enabled = true; // off: from the centre, straight forward
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25.0f; // cone: degrees from forward at the rim of its base
        float radius = 1.0f; // cone base and sphere radius
        glm::vec3 boxSize{1.0f};
    };
    struct RendererModule {
        bool enabled = true;
        ShapeKind shape = ShapeKind::Disc; // a flat shape (Disc or Quad) turned to the camera
        int segments = 8;
        bool fadeOut = false; // alpha falls with the remaining lifetime
        int sortingOrder = 0;
        float sortingBias = 0.0f;
    };

    // Editor-set fields.
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    RendererModule renderer;

    // Control; withChildren also reaches every particle system below this object, inactive ones too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits up to count particles at once (the cap holds); returns how many were emitted.
    int Emit(int count);

    // State.
    bool isPlaying() const { return m_Alive && !m_Paused; }
    bool isEmitting() const { return m_Alive && m_Emitting && !m_Paused; }
    bool isPaused() const { return m_Paused; }
    bool isStopped() const { return !m_Alive && !m_Paused; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    // Seconds into the current cycle; 0 once stopped.
    float time() const { return m_Time; }
    const std::vector<Particle>& particles() const { return m_Particles; }
    // Where a particle of this system is in the world.
    glm::vec3 WorldPosition(const Particle& particle) const;

    // Moves the simulation on by seconds (already scaled); Update calls it with the frame's time.
    void Advance(float seconds);

    void CollectShapes(const Camera& camera, std::vector<ShapeDraw>& out) const override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlayOne();
    void StopOne(ParticleSystemStopBehavior stopBehavior);
    void ClearOne();
    void EmitOverTime(float seconds);
    void FireBursts(float from, float to, bool includeFrom);
    int Spawn(int count);
    void EndIfDone();
    float Duration() const;

    std::vector<Particle> m_Particles;
    float m_Time = 0.0f;
    float m_RateCarry = 0.0f; // fraction of a particle owed by the rate
    bool m_Alive = false;     // emitting or with live particles
    bool m_Emitting = false;
    bool m_Paused = false;
};

} // namespace engine
