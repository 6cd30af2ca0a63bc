#include "core/util/ScrollBackground.h"

#include "engine/Time.h"

namespace Zarvo {

// The rectangle is a local copy, so the shift takes effect only through SetUVRect.
void ScrollBackground::Update() {
    if (!image) return;
    engine::UI::Rect uv = image->uvRect();
    const float dt = engine::Time::deltaTime();
    uv.x += x * dt;
    uv.y += y * dt;
    image->SetUVRect(uv);
}

} // namespace Zarvo
