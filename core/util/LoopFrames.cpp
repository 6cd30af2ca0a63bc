/*
 * Advances a sprite sequence by elapsed time; Update moves on by at most one frame per call, so a
 * long stall delays the sequence instead of skipping sprites.
 */
#include "core/util/LoopFrames.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Zarvo {

void LoopFrames::Start() {
    m_SpriteRenderer.Reset(gameObject()->GetComponent<engine::SpriteRenderer>());
    m_Image.Reset(gameObject()->GetComponent<engine::UI::Image>());
}

void LoopFrames::Update() {
    if (listFrames.empty() || fps <= 0) return;
    const double now = engine::Time::time();
    if (now - m_LastTime < 1.0 / fps) return;
    m_LastTime = now;
    // m_Count holds the next index; the modulo wraps it after the last sprite and keeps it in
    // range if the list has shrunk.
    const int index = m_Count % static_cast<int>(listFrames.size());
    m_Count = index + 1;
    if (m_SpriteRenderer) m_SpriteRenderer->SetSprite(listFrames[index]);
    if (m_Image) m_Image->SetSprite(listFrames[index]);
}

} // namespace Zarvo
