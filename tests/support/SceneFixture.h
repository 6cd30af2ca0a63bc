/*
 * Puts engine-wide state into a known condition for one test and undoes that when the test ends.
 * SceneTest begins with a reset run context and a new current scene, which Frames then advances.
 * GameEnvironment and LogRecorder are objects to create inside a test: their constructors change
 * or hook into global engine state, and their destructors release it again.
 */
#pragma once
// A fresh run and scene, and a log recorder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/framework/EventController.h"
#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace testsupport {

class LogRecorder {
public:
    LogRecorder() {
        // The callback keeps this recorder's address, so the object must stay in place, neither
        // copied nor moved, until it unsubscribes.
        m_Id = engine::Debug::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            messages.push_back({m, t});
        });
    }
    ~LogRecorder() { engine::Debug::Unsubscribe(m_Id); }
    bool Contains(const std::string& text) const {
        for (const auto& m : messages)
            if (m.text.find(text) != std::string::npos) return true;
        return false;
    }
    struct Message {
        std::string text;
        engine::LogType type;
    };
    std::vector<Message> messages;

private:
    int m_Id = 0;
};

// What a game-flow test runs in: the shipped resources, an in-memory store and the full log; the
// previous resource root and log filter come back when it ends.
class GameEnvironment {
public:
    // Both old values are saved in the initialiser list, before the body replaces them.
    GameEnvironment() : m_OldRoot(engine::Resources::Root()), m_OldFilter(engine::Debug::GetFilter()) {
        engine::Resources::SetRoot(TE_RESOURCE_DIR);
        engine::Debug::SetFilter(engine::LogFilter::Full);
        engine::PlayerPrefs::OpenInMemory();
    }
    ~GameEnvironment() {
        engine::PlayerPrefs::Close();
        engine::Debug::SetFilter(m_OldFilter);
        engine::Resources::SetRoot(m_OldRoot);
    }
    GameEnvironment(const GameEnvironment&) = delete;
    GameEnvironment& operator=(const GameEnvironment&) = delete;

private:
    std::filesystem::path m_OldRoot;
    engine::LogFilter m_OldFilter;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RunContext::Reset();
        engine::Debug::SetStderrEcho(false);
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(scene.get());
    }
    void TearDown() override {
        // The scene is destroyed before the reset, so its teardown still runs inside the test's
        // own run context.
        scene.reset();
        engine::RunContext::Reset();
        engine::Debug::SetStderrEcho(true);
    }
    // With the default step, Frames(30) advances 30 / 60 = 0.5.
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine::PlayerLoop::Frame(*scene, dt);
    }
    std::unique_ptr<engine::Scene> scene;
};

} // namespace testsupport
