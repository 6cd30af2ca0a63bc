/*
 * Gives each test a fresh scene and run state, and the means to step them by hand. SetUp resets
 * the engine's global state, subscribes to the log and makes a new scene current; Frame and Frames
 * then push that scene through the player loop with a chosen time step. Tests read the outcome
 * from the collected log or from the trace that Recorder writes.
 */
#pragma once
// Engine-only fixture: a fresh run and scene, the log recorded and silenced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace enginetest {

// Lifecycle calls in the order they happened, as "name.Call".
using Trace = std::vector<std::string>;

// Writes to a trace owned by the test. OnDestroy is noted too, so the trace must outlive the
// recorder; a null trace turns recording off.
class Recorder : public engine::Behaviour {
public:
    explicit Recorder(Trace* trace, std::string label = {}) : m_Trace(trace), m_Label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    void Note(const char* call) {
        // Without a label, the object's name is read at the time of the call.
        if (m_Trace) m_Trace->push_back((m_Label.empty() ? name() : m_Label) + "." + call);
    }

private:
    Trace* m_Trace;
    std::string m_Label;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RunContext::Reset();
        engine::Time::SetWallClock({});
        engine::Time::SetLocalOffset({});
        engine::Templates::Clear();
        engine::Debug::SetStderrEcho(false);
        // The callback captures this, so the subscription must end before the fixture does;
        // TearDown uses the id for that.
        m_LogId =
            engine::Debug::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
                log.push_back({m, t});
            });
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(scene.get());
    }
    void TearDown() override {
        // The scene goes first, while the log is still subscribed, so messages from its
        // destruction are captured.
        scene.reset();
        engine::RunContext::Reset();
        engine::Templates::Clear();
        engine::Debug::Unsubscribe(m_LogId);
        engine::Debug::SetStderrEcho(true);
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine::PlayerLoop::Frame(*scene, dt);
    }
    void Frame(double dt = 1.0 / 60.0) { engine::PlayerLoop::Frame(*scene, dt); }
    bool Logged(engine::LogType type, const std::string& text) const {
        for (const auto& m : log)
            if (m.type == type && m.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Entries of trace that end with suffix, in order.
    static Trace Only(const Trace& trace, const std::string& suffix) {
        // The size check keeps the unsigned subtraction from wrapping on short entries. Pass
        // ".Update" with the dot, since "Update" also matches FixedUpdate and LateUpdate.
        Trace out;
        for (const auto& t : trace)
            if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(t);
        return out;
    }

    struct LogLine {
        std::string text;
        engine::LogType type;
    };
    std::vector<LogLine> log;
    std::unique_ptr<engine::Scene> scene;

private:
    int m_LogId = 0;
};

} // namespace enginetest
