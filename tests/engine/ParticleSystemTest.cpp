// Particle systems over frames: play, stop, pause, emit, children, clocks, spaces, shapes and drawing.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RenderSystem.h"
#include "engine/ShapeRenderer.h"

namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::ParticleSystemShapeType;
using engine::ParticleSystemSimulationSpace;
using engine::ParticleSystemStopBehavior;
using enginetest::EngineFixture;

// A frame length that adds up exactly in binary.
constexpr double DT = 0.25;

using Configure = std::function<void(ParticleSystem&)>;

// No playing on its own, no rate, still particles that live 1 s: each test turns on what it needs.
void Quiet(ParticleSystem& ps) {
    // With this on, a system would already be playing when Make returns, and a test could not
    // choose its first frame.
    ps.main.playOnAwake = false;
    ps.main.startLifetime = 1.0f;
    ps.main.startSpeed = 0.0f;
    ps.emission.rateOverTime = 0.0f;
}

// Adds a factory for particle systems and a fixed frame step to the engine fixture. Tests that
// loop over cases destroy each system at the end of its round, so that it does not run on into the
// next one.
class EngineParticles : public EngineFixture {
protected:
    // Built in a build scope, as templates are, so the settings are in place before OnEnable.
    ParticleSystem* Make(const Configure& setup, engine::Transform* parent = nullptr,
                         const std::string& name = "Fx") {
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* go = scene->CreateGameObject(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // The quiet defaults go in first, so whatever the test's setup writes wins over them.
        Quiet(*ps);
        // Make({}) passes an empty std::function, and calling one of those throws
        // std::bad_function_call.
        if (setup) setup(*ps);
        // The build scope closes as the function returns, so a playOnAwake system is already
        // playing when the caller gets the pointer.
        return ps;
    }
    void Step(int n = 1) { Frames(n, DT); }
};

TEST_F(EngineParticles, PlayEmitsOverFramesAndStopLetsTheParticlesDie) {
    // 4 per second times 0.25 s makes exactly one particle a frame.
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.emission.rateOverTime = 4.0f; });
    Step(2);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    Step(3); // one particle per frame at 4 per second
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_FLOAT_EQ(ps->time(), 0.75f);

    ps->Play(); // already playing: no restart
    EXPECT_FLOAT_EQ(ps->time(), 0.75f);

    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "alive while its particles live";
    // The three were born at 0.25, 0.5 and 0.75 s and live 1 s, so they die at 1.25, 1.5 and 1.75
    // s. These two frames reach 1.25 s and take the first; each of the next two single steps takes
    // one more.
    Step(2);
    EXPECT_EQ(ps->particleCount(), 2) << "no new ones, the oldest died";
    EXPECT_TRUE(ps->isPlaying());
    Step(1);
    EXPECT_EQ(ps->particleCount(), 1);
    EXPECT_TRUE(ps->isPlaying());
    Step(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    // The clock goes back to 0 once the last particle is gone, not at the call to Stop.
    EXPECT_EQ(ps->time(), 0.0f);

    ps->Play(); // a stopped system starts over
    Step(1);
    EXPECT_EQ(ps->particleCount(), 1);
    EXPECT_FLOAT_EQ(ps->time(), 0.25f);
}

TEST_F(EngineParticles, NonLoopingSystemEndsAfterDurationPlusLifetime) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main.loop = false;
        p.main.duration = 1.0f;
        // Shorter than the cycle, so early particles die while later ones are still being born.
        p.main.startLifetime = 0.5f;
        p.emission.rateOverTime = 4.0f;
    });
    ps->Play();
    Step(3);
    EXPECT_TRUE(ps->isEmitting());
    Step(1); // t = 1: the last particle is born
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 1.0f) << "the clock stops at the duration";
    Step(1); // t = 1.25
    EXPECT_TRUE(ps->isPlaying());
    // Births fall at 0.25, 0.5, 0.75 and 1 s. With 0.5 s of life the third dies right at 1.25 s,
    // which leaves the one born at 1 s.
    EXPECT_EQ(ps->particleCount(), 1);
    // The last particle, born at 1 s, dies now, and nothing is left to keep the system playing.
    Step(1); // t = 1.5 = duration + lifetime
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

// With a cycle of 1 s and frames of 0.25 s, the looping case reads 3 at once, 5 at 0.5 s, 8 after
// the wrap at 1 s and 10 at 1.5 s.
TEST_F(EngineParticles, BurstsFireOncePerCycle) {
    struct Case {
        const char* name;
        bool loop;
        std::vector<int> counts; // after Play, then after each frame
    };
    const Case cases[] = {
        {"looping: the time-0 burst again on each wrap, the 0.5 one mid-cycle", true, {3, 3, 5, 5, 8, 8, 10}},
        {"non-looping: each burst once", false, {3, 3, 5, 5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.main.loop = c.loop;
            p.main.duration = 1.0f;
            // Far longer than the 1.5 s the test runs, so nothing dies and each count is the total
            // fired so far.
            p.main.startLifetime = 10.0f;
            p.emission.bursts = {{0.0f, 3}, {0.5f, 2}, {2.0f, 50}}; // the last lies beyond the cycle
        });
        ps->Play();
        // Read before any frame has run: the burst at time 0 is fired by Play itself, not by the
        // first step.
        std::vector<int> counts{ps->particleCount()};
        for (size_t i = 1; i < c.counts.size(); ++i) {
            Step();
            counts.push_back(ps->particleCount());
        }
        EXPECT_EQ(counts, c.counts);
        scene->DestroyImmediate(ps->gameObject());
    }
}

// Emit returns how many particles it really made. With a cap of 5, requests of 3, 4 and 1 give 3,
// then the 2 that still fit, then 0.
TEST_F(EngineParticles, EmitHoldsTheCapAndKeepsAStoppedSystemAliveUntilItsParticlesDie) {
    struct Case {
        const char* name;
        int cap;
        std::vector<int> requests;
        std::vector<int> made;
    };
    const Case cases[] = {
        {"under the cap", 10, {3, 4}, {3, 4}},
        {"up to the cap, then nothing", 5, {3, 4, 1}, {3, 2, 0}},
        {"no room at all", 0, {2}, {0}},
        {"a negative cap holds none", -3, {2}, {0}},
        {"negative and zero counts emit nothing", 10, {-4, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.main.maxParticles = c.cap;
            p.main.startColor = Color::FromBytes(200, 30, 40, 255);
        });
        std::vector<int> made;
        for (int r : c.requests)
            made.push_back(ps->Emit(r));
        EXPECT_EQ(made, c.made);
        // Nothing has died yet, so the live count has to equal the sum of what the Emit calls
        // reported.
        int total = 0;
        for (int m : c.made)
            total += m;
        EXPECT_EQ(ps->particleCount(), total);
        // A system that was never played still counts as playing while it holds particles, and as
        // stopped if Emit made none.
        EXPECT_EQ(ps->isPlaying(), total > 0);
        EXPECT_FALSE(ps->isEmitting()) << "Emit does not start the emission";
        for (const auto& p : ps->particles())
            EXPECT_EQ(p.color, ps->main.startColor);
        // Four frames of 0.25 s add up to the full lifetime, so even the particles from the last
        // call are gone.
        Step(4); // lifetime 1 s
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_TRUE(ps->isStopped());
        scene->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(EngineParticles, TheCapAlsoHoldsForRateAndBursts) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main.maxParticles = 4;
        p.main.startLifetime = 10.0f;
        // 10 particles would be due each frame, but after the burst of 3 the cap of 4 has room for
        // one.
        p.emission.rateOverTime = 40.0f;
        p.emission.bursts = {{0.0f, 3}};
    });
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 3);
    // The long lifetime frees no place, so further frames must not push the count past 4.
    Step(3);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(EngineParticles, RecolourClearAndEmitOneShowsOneParticleInTheNewColour) {
    // Long enough that only Clear can remove the first three particles.
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.main.startLifetime = 100.0f; });
    ps->Emit(3);
    const Color green = Color::FromBytes(20, 220, 40);
    ps->main.startColor = green;
    // Each particle carries its own colour. With the old ones dropped here, index 0 below can only
    // be the particle made after the change.
    ps->Clear();
    EXPECT_TRUE(ps->isStopped()) << "cleared and not emitting";
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(ps->particles()[0].color, green);
}

TEST_F(EngineParticles, PlayOnAwakeAndSwitchingOff) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "playOnAwake" : "no playOnAwake");
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.main.playOnAwake = playOnAwake;
            p.emission.rateOverTime = 4.0f;
        });
        // Read straight after Make, with no frame in between: the start belongs to enabling, not
        // to the first update.
        EXPECT_EQ(ps->isPlaying(), playOnAwake);
        // Brings both rounds to the same playing state, so the switching below differs only in the
        // setting.
        if (!playOnAwake) ps->Play();
        Step(2);
        EXPECT_EQ(ps->particleCount(), 2);

        ps->gameObject()->SetActive(false);
        EXPECT_TRUE(ps->isStopped()) << "switched off: stopped and cleared";
        EXPECT_EQ(ps->particleCount(), 0);
        // Switching on acts like a first start and does not restore the old state: a system
        // started by hand stays stopped unless playOnAwake is set.
        ps->gameObject()->SetActive(true);
        EXPECT_EQ(ps->isPlaying(), playOnAwake) << "switched on again";

        // The component's own switch follows the same rule as that of its object.
        ps->SetEnabled(false);
        EXPECT_TRUE(ps->isStopped());
        ps->SetEnabled(true);
        EXPECT_EQ(ps->isPlaying(), playOnAwake);
        scene->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(EngineParticles, PlayOnAnInactiveSystemRunsOnceItIsActive) {
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.emission.rateOverTime = 4.0f; });
    ps->gameObject()->SetActive(false);
    // The call is remembered, so the system reports playing at once although no frame can advance
    // it yet.
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Step(2);
    EXPECT_EQ(ps->particleCount(), 0) << "nothing runs while inactive";
    // Unlike the switch-on after a running system was switched off, this keeps the Play made while
    // inactive.
    ps->gameObject()->SetActive(true);
    Step(2);
    // Two particles for the two active frames; the frames spent inactive are not made up for.
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(EngineParticles, UnscaledTimeRunsUnderTimeScaleZero) {
    const Configure base = [](ParticleSystem& p) {
        p.main.duration = 1.0f;
        p.emission.rateOverTime = 4.0f;
        p.main.startSpeed = 2.0f;
        // Without a shape, particles fly straight along z, so z is simply speed times the time
        // moved.
        p.shape.enabled = false;
    };
    ParticleSystem* scaled = Make(base);
    ParticleSystem* unscaled = Make([&](ParticleSystem& p) {
        base(p);
        p.main.useUnscaledTime = true;
    });
    scaled->Play();
    unscaled->Play();
    // One frame at normal speed gives both systems a particle before their clocks part.
    Step(1);
    ASSERT_EQ(scaled->particleCount(), 1);
    const glm::vec3 frozenAt = scaled->particles()[0].position;
    engine::Time::SetTimeScale(0.0f);
    Step(2);
    EXPECT_EQ(scaled->particleCount(), 1);
    EXPECT_FLOAT_EQ(scaled->time(), 0.25f);
    EXPECT_EQ(scaled->particles()[0].position, frozenAt);
    // One from the first frame and one for each of the two frames under time scale 0.
    EXPECT_EQ(unscaled->particleCount(), 3);
    EXPECT_FLOAT_EQ(unscaled->time(), 0.75f);
    // The particle appears at the end of the first frame and does not move in it, so it has
    // travelled 0.5 s at speed 2.
    EXPECT_FLOAT_EQ(unscaled->particles()[0].position.z, 2.0f * 0.5f) << "moved for two frames";

    engine::Time::SetTimeScale(0.5f);
    // Each frame now lasts 0.125 s in scaled time, so that clock goes from 0.25 to 0.5. The
    // unscaled one goes from 0.75 to 1.25 and wraps at the 1 s duration to 0.25.
    Step(2);
    EXPECT_FLOAT_EQ(scaled->time(), 0.5f);
    EXPECT_FLOAT_EQ(unscaled->time(), 0.25f) << "wrapped at 1 s";
}

TEST_F(EngineParticles, StopClearEndsAtOnceStopEmittingLetsThemDie) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        int countAfterStop;
        bool playingAfterStop;
    };
    const Case cases[] = {
        {ParticleSystemStopBehavior::StopEmittingAndClear, 0, false},
        {ParticleSystemStopBehavior::StopEmitting, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behavior));
        ParticleSystem* ps = Make([](ParticleSystem& p) { p.emission.rateOverTime = 4.0f; });
        ps->Play();
        // Two frames give two particles, which the stop then either removes or leaves to die.
        Step(2);
        ps->Stop(true, c.behavior);
        EXPECT_EQ(ps->particleCount(), c.countAfterStop);
        EXPECT_EQ(ps->isPlaying(), c.playingAfterStop);
        EXPECT_FALSE(ps->isEmitting());
        // 1 s is a whole lifetime, so both behaviours must have come to the same end by now.
        Step(4);
        EXPECT_TRUE(ps->isStopped());
        EXPECT_EQ(ps->particleCount(), 0);
        scene->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(EngineParticles, PlayAfterStopEmittingStartsANewCycleBesideTheDyingParticles) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emission.bursts = {{0.0f, 2}};
        p.main.startLifetime = 10.0f;
    });
    ps->Play();
    Step(2);
    ps->Stop();
    // The clock returns to 0 and the burst at time 0 fires again, so 2 old and 2 new particles
    // make 4.
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->time(), 0.0f);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(EngineParticles, PauseFreezesAndPlayResumesWhereItWas) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emission.rateOverTime = 4.0f;
        // This burst tells a resume from a restart: starting over would fire it a second time.
        p.emission.bursts = {{0.0f, 1}};
        p.main.startSpeed = 1.0f;
        p.shape.enabled = false;
    });
    ps->Play();
    Step(1);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    // A copy, not a reference, so that later frames cannot change what is compared. It holds the
    // burst particle and the one from the first frame.
    const std::vector<engine::Particle> before = ps->particles();
    Step(3);
    ASSERT_EQ(ps->particleCount(), static_cast<int>(before.size()));
    // At speed 1 the particle would have moved in three frames had the pause not held it.
    EXPECT_EQ(ps->particles()[0].position, before[0].position);
    EXPECT_FLOAT_EQ(ps->time(), 0.25f);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // A restart would show 3 here: the two from before and a new burst.
    EXPECT_EQ(ps->particleCount(), 2) << "resuming fires no burst";
    Step(1);
    EXPECT_FLOAT_EQ(ps->time(), 0.5f);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(EngineParticles, ChildrenFollowTheParentWhenAsked) {
    ParticleSystem* parent = Make({}, nullptr, "Parent");
    ParticleSystem* child = Make({}, parent->transform(), "Child");
    ParticleSystem* grandchild = Make({}, child->transform(), "Grandchild");
    ParticleSystem* inactive = Make({}, parent->transform(), "Inactive");
    // Switched off on purpose: the calls on the parent below must reach inactive systems as well.
    inactive->gameObject()->SetActive(false);
    const std::vector<ParticleSystem*> all{parent, child, grandchild, inactive};
    // Reads the four states in the order parent, child, grandchild, inactive, which is the order
    // of the expected lists.
    const auto playing = [&] {
        std::vector<bool> out;
        for (ParticleSystem* ps : all)
            out.push_back(ps->isPlaying());
        return out;
    };

    // The flag false limits the call to this system; left out, as in the calls further down, it
    // takes in the descendants.
    parent->Play(false);
    EXPECT_EQ(playing(), (std::vector<bool>{true, false, false, false}));
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    child->Play(); // from the middle: itself and below
    EXPECT_EQ(playing(), (std::vector<bool>{false, true, true, false}));
    // Child and grandchild are already playing and stay so, while the parent and the inactive
    // child join them.
    parent->Play();
    EXPECT_EQ(playing(), (std::vector<bool>{true, true, true, true}));
    parent->Pause();
    for (ParticleSystem* ps : all)
        EXPECT_TRUE(ps->isPaused()) << ps->name();
    parent->Play();
    EXPECT_EQ(playing(), (std::vector<bool>{true, true, true, true}));
    // Emit works on one system only, so each gets its own particle for the Clear calls to remove.
    for (ParticleSystem* ps : all)
        ps->Emit(1);
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 1);
    parent->Clear();
    for (ParticleSystem* ps : all)
        EXPECT_EQ(ps->particleCount(), 0) << ps->name();
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(playing(), (std::vector<bool>{false, false, false, false}));
}

// The particle is made with the emitter at x = 1, which then moves to x = 6. In world space it
// stays at 1; in local space it is carried along to 6.
TEST_F(EngineParticles, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        ParticleSystemSimulationSpace space;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {ParticleSystemSimulationSpace::World, {1.0f, 0.0f, 0.0f}},
        {ParticleSystemSimulationSpace::Local, {6.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.space));
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.main.simulationSpace = c.space;
            p.shape.enabled = false;
        });
        ps->transform()->SetPosition({1.0f, 0.0f, 0.0f});
        ps->Emit(1);
        ps->transform()->SetPosition({6.0f, 0.0f, 0.0f});
        ASSERT_EQ(ps->particleCount(), 1);
        // Stored positions are in the system's simulation space, so WorldPosition is needed to
        // compare both cases in one space.
        const glm::vec3 at = ps->WorldPosition(ps->particles()[0]);
        EXPECT_NEAR(glm::distance(at, c.expected), 0.0f, 1e-5f);
        scene->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(EngineParticles, GravityPullsDownInTheWorldWhateverTheEmittersTurn) {
    for (auto space : {ParticleSystemSimulationSpace::World, ParticleSystemSimulationSpace::Local}) {
        SCOPED_TRACE(static_cast<int>(space));
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.main.simulationSpace = space;
            p.main.gravityModifier = 2.0f;
            p.main.startLifetime = 5.0f;
            p.shape.enabled = false;
        });
        // The emitter's own y axis now lies along world x, so gravity applied in the wrong space
        // would show up in at.x.
        ps->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
        ps->Emit(1);
        Step(2);
        const glm::vec3 at = ps->WorldPosition(ps->particles()[0]);
        // Two steps of 0.25 s, speed first: v = -g/4 then -g/2, so y = -g/16 - g/8.
        const float g = 2.0f * ParticleSystem::GRAVITY;
        // 1/16 + 2/16 = 3/16 = 0.1875. Moving before updating the speed would give only 1/16.
        EXPECT_NEAR(at.y, -g * 0.1875f, 1e-4f);
        EXPECT_NEAR(at.x, 0.0f, 1e-4f);
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        scene->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(EngineParticles, ShapesSpreadTheStartPointsAndDirections) {
    struct Case {
        const char* name;
        Configure setup;
        std::function<void(const engine::Particle&)> check;
    };
    constexpr float SPEED = 2.0f;
    const auto speedIs = [](const engine::Particle& p) {
        EXPECT_NEAR(glm::length(p.velocity), SPEED, 1e-4f);
    };
    const Case cases[] = {
        {"shape off: from the centre, straight forward", [](ParticleSystem& p) { p.shape.enabled = false; },
         [&](const engine::Particle& p) {
             EXPECT_EQ(p.position, glm::vec3(0.0f));
             EXPECT_NEAR(glm::distance(p.velocity, glm::vec3(0, 0, SPEED)), 0.0f, 1e-5f);
         }},
        {"cone of 30 degrees: on the base disc, leaning out at most 30 degrees",
         [](ParticleSystem& p) {
             p.shape.shapeType = ParticleSystemShapeType::Cone;
             p.shape.angle = 30.0f;
             p.shape.radius = 0.5f;
         },
         [&](const engine::Particle& p) {
             speedIs(p);
             // The base disc lies in the emitter's own plane z = 0, so the length of the position
             // is the distance from its centre.
             EXPECT_EQ(p.position.z, 0.0f);
             EXPECT_LE(glm::length(p.position), 0.5f + 1e-5f);
             // Velocity z over speed is the cosine of the angle to straight forward. A cosine
             // falls as the angle grows, so at most 30 degrees means at least cos(30), about
             // 0.866.
             EXPECT_GE(p.velocity.z / SPEED, std::cos(glm::radians(30.0f)) - 1e-5f);
         }},
        {"sphere: inside the radius, flying outwards",
         [](ParticleSystem& p) {
             p.shape.shapeType = ParticleSystemShapeType::Sphere;
             p.shape.radius = 2.0f;
         },
         [&](const engine::Particle& p) {
             speedIs(p);
             EXPECT_LE(glm::length(p.position), 2.0f + 1e-5f);
             // Very close to the centre there is no dependable outward direction, so such
             // particles are left out of this check.
             if (glm::length(p.position) > 1e-3f) {
                 EXPECT_GT(glm::dot(p.position, p.velocity), 0.0f);
             }
         }},
        {"box: inside the box, straight forward",
         [](ParticleSystem& p) {
             p.shape.shapeType = ParticleSystemShapeType::Box;
             // Points lie within half the size on each side, so 1 in x and 2 in y; a depth of 0
             // makes the box flat and z exactly 0.
             p.shape.boxSize = {2.0f, 4.0f, 0.0f};
         },
         [&](const engine::Particle& p) {
             EXPECT_LE(std::abs(p.position.x), 1.0f);
             EXPECT_LE(std::abs(p.position.y), 2.0f);
             EXPECT_EQ(p.position.z, 0.0f);
             EXPECT_NEAR(glm::distance(p.velocity, glm::vec3(0, 0, SPEED)), 0.0f, 1e-5f);
         }},
    };
    // A fixed seed gives the same 200 samples on every run, so the range checks cannot pass or
    // fail by chance.
    engine::Random::InitState(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.main.startSpeed = SPEED;
            c.setup(p);
        });
        // Asserted so that the loop below really checks 200 particles and does not pass on an
        // empty list.
        ASSERT_EQ(ps->Emit(200), 200);
        for (const engine::Particle& p : ps->particles())
            c.check(p);
        scene->DestroyImmediate(ps->gameObject());
    }
    // The sphere reaches every side: not all particles in one half.
    ParticleSystem* sphere = Make([](ParticleSystem& p) {
        p.shape.shapeType = ParticleSystemShapeType::Sphere;
        p.main.startSpeed = 1.0f;
    });
    sphere->Emit(200);
    // Counts particles flying backwards. An even spread puts about 100 of 200 there, and the
    // limits of 50 and 150 leave wide room for chance.
    int behind = 0;
    for (const engine::Particle& p : sphere->particles())
        behind += p.velocity.z < 0.0f ? 1 : 0;
    EXPECT_GT(behind, 50);
    EXPECT_LT(behind, 150);
}

TEST_F(EngineParticles, RandomStateMakesRunsRepeatAndRangesHold) {
    const Configure setup = [](ParticleSystem& p) {
        p.main.startLifetime = engine::ParticleRange(1.0f, 2.0f);
        p.main.startSpeed = engine::ParticleRange(1.0f, 3.0f);
        p.main.startSize = engine::ParticleRange(0.1f, 0.3f);
        p.main.gravityModifier = 0.5f;
        p.emission.rateOverTime = 20.0f;
        p.shape.shapeType = ParticleSystemShapeType::Sphere;
    };
    const auto run = [&](int seed) {
        // Seeded before the system is made, so every random draw of the run comes after the seed.
        engine::Random::InitState(seed);
        ParticleSystem* ps = Make(setup);
        ps->Play();
        Step(3);
        // Copied out because the system is destroyed before the result is returned.
        std::vector<engine::Particle> out = ps->particles();
        scene->DestroyImmediate(ps->gameObject());
        return out;
    };
    const std::vector<engine::Particle> a = run(7);
    const std::vector<engine::Particle> b = run(7);
    const std::vector<engine::Particle> c = run(8);
    // 20 per second over 0.75 s makes 15, and the shortest life of 1 s means none has died yet.
    ASSERT_EQ(a.size(), 15u);
    ASSERT_EQ(b.size(), a.size());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared without tolerance: the same seed must give the same draws in the same order.
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].remainingLifetime, b[i].remainingLifetime) << i;
        // The count does not depend on the seed, so run c also has 15 entries and the index fits.
        differs = differs || a[i].position != c[i].position;
        EXPECT_GE(a[i].startLifetime, 1.0f);
        EXPECT_LE(a[i].startLifetime, 2.0f);
        EXPECT_GE(a[i].size, 0.1f);
        EXPECT_LE(a[i].size, 0.3f);
    }
    EXPECT_TRUE(differs) << "another seed, another run";
}

// The defaults set in the loop make cycle and life 0.2 s, both shorter than a frame. A system
// whose clock runs is therefore over after two frames, whatever the odd value did.
TEST_F(EngineParticles, NonsenseSettingsAreReadSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Configure setup;
        int countAfterPlayAndFrame;
        bool playingAfterTwoFrames;
    };
    const Case cases[] = {
        {"negative duration counts as the shortest cycle", [](ParticleSystem& p) { p.main.duration = -3.0f; },
         0, false},
        {"NaN duration likewise", [&](ParticleSystem& p) { p.main.duration = nan; }, 0, false},
        {"NaN rate emits nothing", [&](ParticleSystem& p) { p.emission.rateOverTime = nan; }, 0, false},
        {"negative rate emits nothing", [](ParticleSystem& p) { p.emission.rateOverTime = -8.0f; }, 0, false},
        {"a huge rate stays under the cap",
         [](ParticleSystem& p) {
             // The number due in a frame is far beyond what an int can hold, so the cap of 7 must
             // decide the count.
             p.emission.rateOverTime = 1e30f;
             p.main.maxParticles = 7;
         },
         7, false},
        {"infinite rate counts as none", [&](ParticleSystem& p) { p.emission.rateOverTime = inf; }, 0, false},
        {"negative burst count emits nothing",
         [](ParticleSystem& p) {
             p.emission.bursts = {{0.0f, -5}};
         },
         0, false},
        {"NaN lifetime dies at once",
         [&](ParticleSystem& p) {
             // The burst gives the case two particles to lose; without it a count of 0 would prove
             // nothing about the lifetime.
             p.emission.bursts = {{0.0f, 2}};
             p.main.startLifetime = nan;
         },
         0, false},
        {"NaN simulation speed freezes",
         [&](ParticleSystem& p) {
             // The clock does not advance, so the two burst particles neither age nor die, and the
             // system still plays after two frames.
             p.main.simulationSpeed = nan;
             p.emission.bursts = {{0.0f, 2}};
         },
         2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.main.loop = false;
            p.main.duration = 0.2f;
            p.main.startLifetime = 0.2f;
            // Runs last, so the odd value replaces the short default it is meant to test.
            c.setup(p);
        });
        ps->Play();
        Step(1);
        EXPECT_EQ(ps->particleCount(), c.countAfterPlayAndFrame);
        Step(1);
        EXPECT_EQ(ps->isPlaying(), c.playingAfterTwoFrames);
        for (const engine::Particle& p : ps->particles()) {
            // One test covers all three axes, since a sum with a NaN or infinite part is never
            // finite.
            EXPECT_TRUE(std::isfinite(p.position.x + p.position.y + p.position.z));
            EXPECT_GE(p.size, 0.0f);
        }
        scene->DestroyImmediate(ps->gameObject());
    }
}

// Adds a camera and a draw list, so tests can look at the vertices that live particles turn into.
class EngineParticleDrawing : public EngineParticles {
protected:
    void SetUp() override {
        EngineParticles::SetUp();
        engine::GameObject* go = scene->CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The display size is static and would outlast this test, so it is set back to the default
        // for the next one.
        engine::Camera::SetDisplaySize(engine::Camera::DEFAULT_DISPLAY_WIDTH,
                                       engine::Camera::DEFAULT_DISPLAY_HEIGHT);
        EngineParticles::TearDown();
    }
    // Fills the member list and returns a reference to it, so a result kept from an earlier call
    // changes with the next one.
    const engine::DrawList& Draw() {
        engine::RenderSystem::BuildDrawList(*camera, W, H, list);
        return list;
    }
    // Centre of the drawn vertices.
    glm::vec2 DrawnCentre() const {
        glm::vec2 sum{0.0f};
        for (const auto& v : list.vertices)
            sum += glm::vec2(v.x, v.y);
        // An empty list yields the zero vector, as dividing by a size of 0 would give NaN.
        return list.vertices.empty() ? sum : sum / static_cast<float>(list.vertices.size());
    }

    static constexpr int W = engine::Camera::DEFAULT_DISPLAY_WIDTH;
    static constexpr int H = engine::Camera::DEFAULT_DISPLAY_HEIGHT;
    engine::Camera* camera = nullptr;
    engine::DrawList list;
};

TEST_F(EngineParticleDrawing, EachLiveParticleIsAFlatUnlitShapeWhereItIs) {
    const Color orange = Color::FromBytes(250, 140, 20);
    ParticleSystem* ps = Make([&](ParticleSystem& p) {
        p.main.startColor = orange;
        p.main.startSize = 0.5f;
        p.shape.enabled = false;
    });
    ps->transform()->SetPosition({1.0f, 2.0f, 10.0f});
    // A system without particles adds nothing to the list, so the two shapes below come from Emit
    // alone.
    EXPECT_EQ(Draw().shapes, 0);
    ps->Emit(2);
    Draw();
    EXPECT_EQ(list.shapes, 2);
    EXPECT_EQ(list.faces, 2) << "a disc has one face";
    // Lighting would change the bytes, so finding the start colour untouched on each vertex shows
    // that the shape is unlit.
    for (const auto& v : list.vertices) {
        EXPECT_EQ(v.r, 250);
        EXPECT_EQ(v.g, 140);
        EXPECT_EQ(v.b, 20);
        EXPECT_EQ(v.a, 255);
    }
    const glm::vec3 screen = camera->WorldToScreenPoint({1.0f, 2.0f, 10.0f});
    const glm::vec2 centre = DrawnCentre();
    EXPECT_NEAR(centre.x, screen.x, 1.0f);
    // Screen points count y from the bottom and drawn vertices from the top, hence H - y. Both
    // discs sit on the same point, so the mean of all vertices is their common centre.
    EXPECT_NEAR(centre.y, static_cast<float>(H) - screen.y, 1.0f);
}

TEST_F(EngineParticleDrawing, ParticlesFaceACameraTurnedAnyWay) {
    // A disc turned edge-on would leave no area; facing the camera it keeps its full size.
    camera->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f}); // looking along +x
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.shape.enabled = false; });
    ps->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    ps->Emit(1);
    Draw();
    ASSERT_EQ(list.shapes, 1);
    // The limits start far outside the view, so the first vertex replaces both.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : list.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    // Seen along x, a disc left in its unturned plane would have next to no width on screen, so a
    // clear width means it was turned to the camera.
    EXPECT_GT(maxX - minX, 20.0f);
}

TEST_F(EngineParticleDrawing, WhatIsNotDrawn) {
    struct Case {
        const char* name;
        Configure apply;
    };
    const Case cases[] = {
        {"renderer off", [](ParticleSystem& p) { p.renderer.enabled = false; }},
        {"component off", [](ParticleSystem& p) { p.SetEnabled(false); }},
        {"size 0", [](ParticleSystem& p) { p.main.startSize = 0.0f; }},
        {"layer the camera leaves out", [](ParticleSystem& p) { p.gameObject()->SetLayer(6); }},
    };
    // Clears bit 6 only: the camera sees the other layers and leaves out layer 6, which the last
    // case uses.
    camera->SetCullingMask(~(1 << 6));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make([](ParticleSystem& p) { p.shape.enabled = false; });
        ps->transform()->SetPosition({0.0f, 0.0f, 5.0f});
        // Done before Emit because a particle carries its own size; set afterwards, size 0 would
        // come too late for it.
        c.apply(*ps);
        ps->Emit(1);
        EXPECT_EQ(Draw().vertices.size(), 0u);
        scene->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(EngineParticleDrawing, FadeOutLowersAlphaWithTheRemainingLife) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.renderer.fadeOut = true;
        p.main.startLifetime = 1.0f;
        p.shape.enabled = false;
    });
    ps->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    ps->Emit(1);
    // The system was never played, but Emit keeps it running, so the particle ages by 0.5 s of its
    // 1 s.
    Step(2); // half its life left
    Draw();
    ASSERT_FALSE(list.vertices.empty());
    // The remaining share of life, 0.5 / 1, becomes the alpha, converted to a byte the same way as
    // colours are.
    EXPECT_EQ(list.vertices[0].a, Color::ToByte(0.5f));
    ASSERT_EQ(list.batches.size(), 1u);
    // A half transparent shape has to be mixed with what lies behind it, so its batch must ask for
    // blending.
    EXPECT_TRUE(list.batches[0].blend);
}

TEST_F(EngineParticleDrawing, ParticlesTakePartInThePaintersOrder) {
    // A box between the camera and the particle, then the particle moved in front of the box.
    auto* box = scene->CreateGameObject("Box")->AddComponent<engine::ShapeRenderer>(
        engine::ShapeKind::Box, glm::vec3(1.0f), Color::White());
    box->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.shape.enabled = false;
        p.main.startColor = Color::FromBytes(255, 0, 0);
    });
    // The box stands at z = 5, so 8 puts the particle behind it and 2 in front.
    for (float z : {8.0f, 2.0f}) {
        SCOPED_TRACE(z);
        // Removes the particle of the previous round, which would otherwise be drawn beside the
        // new one.
        ps->Clear();
        ps->transform()->SetPosition({0.0f, 0.0f, z});
        ps->Emit(1);
        Draw();
        ASSERT_FALSE(list.vertices.empty());
        // Vertices are stored in drawing order, so the last one belongs to the shape on top. Full
        // red with no green can only be the particle, as the box is white.
        const bool particleLast = list.vertices.back().r == 255 && list.vertices.back().g == 0;
        EXPECT_EQ(particleLast, z < 5.0f) << "the nearer one draws last";
    }
}

} // namespace
