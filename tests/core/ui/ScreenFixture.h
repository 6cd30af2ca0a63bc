#pragma once
// A scene with a canvas over a 540x960 display, the event bus with a recorder, and a log of the
// screen events of the screens under test.
#include <string>
#include <vector>

#include "core/framework/EventController.h"
#include "core/ui/ScreenUI.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"

namespace screentest {

class ScreenTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Camera::SetDisplaySize(540, 960);
        {
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder = scene->CreateGameObject("Recorder", events->transform())
                           ->AddComponent<testsupport::EventRecorder>();
            canvasObject = scene->CreateGameObject("Canvas");
            canvasObject->AddComponent<engine::UI::Canvas>();
            canvasObject->AddComponent<engine::UI::CanvasScaler>();
        }
        Frames(1);
    }
    void TearDown() override {
        engine::Camera::SetDisplaySize(engine::Camera::DEFAULT_DISPLAY_WIDTH,
                                       engine::Camera::DEFAULT_DISPLAY_HEIGHT);
        SceneTest::TearDown();
    }

    // A full-canvas object under parent (the canvas by default).
    engine::GameObject* Node(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene->CreateGameObject(name, (parent ? parent : canvasObject)->transform());
        engine::UI::RectTransform::Of(go)->Stretch();
        return go;
    }

    // Records every event of a screen as "show", "hideDone", "haveFocus(true)"...
    void Watch(Zarvo::ScreenUI* s) {
        s->onShow.AddListener([this] { trace.push_back("show"); });
        s->onHide.AddListener([this] { trace.push_back("hide"); });
        s->onShowDone.AddListener([this] { trace.push_back("showDone"); });
        s->onHideDone.AddListener([this] { trace.push_back("hideDone"); });
        s->onHaveFocus.AddListener(
            [this](bool b) { trace.push_back(std::string("haveFocus(") + (b ? "true" : "false") + ")"); });
        s->onLostFocus.AddListener(
            [this](bool b) { trace.push_back(std::string("lostFocus(") + (b ? "true" : "false") + ")"); });
    }
    // The trace so far, emptied.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(trace);
        return out;
    }
    // Enough frames for a transition of `seconds` to end.
    void FramesFor(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 3); }

    testsupport::EventRecorder* recorder = nullptr;
    engine::GameObject* canvasObject = nullptr;
    std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

} // namespace screentest
