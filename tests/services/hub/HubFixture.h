#pragma once
// A scene with the event controller, a bus recorder and the services hub alone, on an in-memory store or
// on a store file in a folder of its own (for runs that restart on the same device).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "services/ServicesController.h"
#include "services/sim/SdkSimulator.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"

namespace testsupport {

class HubTest : public SceneTest {
protected:
    static constexpr double FRAME = 0.05;

    void TearDown() override {
        Drop();
        SceneTest::TearDown();
        engine::PlayerPrefs::Close();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // A folder for a store file (and the analytics files), removed at the end.
    void UseDataDir() {
        dir = std::filesystem::temp_directory_path() /
              ("te-hub-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    // Builds the scene; `before` runs on the hub before its awake step.
    template <class Before> void Build(Before before) {
        if (dir.empty())
            engine::PlayerPrefs::OpenInMemory();
        else
            engine::PlayerPrefs::Open(dir);
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
        {
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder =
                scene->CreateGameObject("Recorder", events->transform())->AddComponent<EventRecorder>();
            services = scene->CreateGameObject("ServicesController", events->transform())
                           ->AddComponent<Zarvo::ServicesController>();
            before(*services);
        }
    }
    void Build() {
        Build([](Zarvo::ServicesController&) {});
    }
    // Ends the run as a quit would (the store is saved), leaving the store file for the next run.
    void Restart() {
        engine::PlayerLoop::Quit(*scene);
        Drop();
        engine::PlayerPrefs::Close();
        engine::RunContext::Reset();
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(scene.get());
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5), FRAME); }
    // Frames until the condition holds, at most `seconds` of the frame clock.
    template <class Condition> bool RunUntil(Condition condition, double seconds = 5.0) {
        for (double t = 0; t < seconds && !condition(); t += FRAME)
            Frames(1, FRAME);
        return condition();
    }

    std::vector<std::string> Lines(const std::string& sink) const {
        std::vector<std::string> lines;
        std::ifstream in(dir / "analytics" / (sink + ".jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path dir;
    EventRecorder* recorder = nullptr;
    Zarvo::ServicesController* services = nullptr;

private:
    void Drop() {
        recorder = nullptr;
        services = nullptr;
        scene.reset();
    }
};

} // namespace testsupport
