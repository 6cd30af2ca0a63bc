#pragma once
// Shows its sprites in turn, fps a second of scaled game time, on the sprite renderer and the image of
// its object (whichever it has, found when it starts), from the first again after the last.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Zarvo {

class LoopFrames : public engine::Behaviour {
public:
    int fps = 60; // 0 or below: the frame never changes
    std::vector<std::shared_ptr<const engine::UI::Sprite>> listFrames;

    void Start() override;
    void Update() override;

private:
    int m_Count = 0; // frames shown so far
    engine::Handle<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Handle<engine::UI::Image> m_Image;
    double m_LastTime = 0.0; // scaled game time of the last frame change
};

} // namespace Zarvo
