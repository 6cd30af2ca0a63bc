#pragma once
// Scrolls a raw image's texture window by (x, y) texture units per second of scaled time; its size stays.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/RawImage.h"

namespace Zarvo {

class ScrollBackground : public engine::Behaviour {
public:
    engine::Handle<engine::UI::RawImage> image;
    float x = 0.0f;
    float y = 0.0f;

    void Update() override;
};

} // namespace Zarvo
