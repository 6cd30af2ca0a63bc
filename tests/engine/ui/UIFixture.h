#pragma once
// A scene with a root canvas over a 540x960 display, and helpers to hang UI objects in it.
#include <string>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {

class UIFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Camera::SetDisplaySize(540, 960);
        canvasObject = scene->CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<engine::UI::Canvas>();
        scaler = canvasObject->AddComponent<engine::UI::CanvasScaler>();
    }
    void TearDown() override {
        engine::Camera::SetDisplaySize(engine::Camera::DEFAULT_DISPLAY_WIDTH,
                                       engine::Camera::DEFAULT_DISPLAY_HEIGHT);
        EngineFixture::TearDown();
    }

    // An object under parent (the canvas by default) with a centred rectangle of that size at pos.
    engine::GameObject* Box(const std::string& name, glm::vec2 pos, glm::vec2 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene->CreateGameObject(name, (parent ? parent : canvasObject)->transform());
        auto* rt = engine::UI::RectTransform::Of(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }
    // A box with an image of that colour.
    engine::UI::Image* ImageBox(const std::string& name, glm::vec2 pos, glm::vec2 size,
                                engine::GameObject* parent = nullptr,
                                engine::Color color = engine::Color::White()) {
        return Box(name, pos, size, parent)->AddComponent<engine::UI::Image>(color);
    }
    // Screen point of a canvas point given from the canvas centre (the display is 540x960).
    static glm::vec2 Screen(glm::vec2 fromCentre) { return glm::vec2(270.0f, 480.0f) + fromCentre; }
    static bool Tap(glm::vec2 screen) {
        const bool down = engine::UI::EventSystem::DispatchPointer(screen, true);
        engine::UI::EventSystem::DispatchPointer(screen, false);
        return down;
    }

    engine::GameObject* canvasObject = nullptr;
    engine::UI::Canvas* canvas = nullptr;
    engine::UI::CanvasScaler* scaler = nullptr;
};

} // namespace enginetest
