/*
 * Places a hand over a world point and keeps it bouncing until the overlay goes off. ShowTutorial
 * converts the point to canvas coordinates and starts an endless tween, held in m_HandTween, which
 * OnDisable ends.
 */
#include "flow/UITutorial.h"

#include "core/data/Game.h"
#include "core/ui/UIGroup.h"
#include "engine/Camera.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "flow/ScreenInGame.h"

namespace Zarvo {

glm::vec2 UITutorial::ConvertWorldToRectTransform(const engine::UI::Canvas* canvas, const engine::Camera* cam,
                                                  const glm::vec3& worldPosition) {
    // A missing canvas, camera or rectangle gives (0, 0), which a caller cannot tell from a real
    // point there.
    if (!canvas || !cam) return {0.0f, 0.0f};
    const glm::vec3 screen = cam->WorldToScreenPoint(worldPosition);
    glm::vec2 local{0.0f, 0.0f};
    if (const engine::UI::RectTransform* rect = canvas->rectTransform())
        rect->ScreenPointToLocal(glm::vec2(screen), local);
    return local;
}

void UITutorial::ShowTutorial(engine::UI::Canvas* canvas, engine::Camera* cam, const glm::vec3& pos) {
    SetActive(true);
    engine::UI::RectTransform* hand = tutorialHand.Get();
    if (!hand) return;
    // The canvas must stand where it is drawn before a screen point can be placed on it.
    engine::UI::Canvas::ForceUpdateCanvases();
    const glm::vec2 at = ConvertWorldToRectTransform(canvas, cam, pos);
    // An earlier bounce must end first, or two tweens would move the same hand.
    KillBounce();
    hand->SetAnchoredPosition(at);
    // The hand moves by (30, -30) in 0.5 seconds and back in another 0.5; -1 repeats this without
    // end.
    m_HandTween = engine::UI::UITweens::DoAnchorPos(hand, at + glm::vec2(BOUNCE, -BOUNCE), BOUNCE_TIME);
    m_HandTween->SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutQuad);
}

void UITutorial::HideTutorial() {
    SetActive(false);
    Game()->isInTutorial = false;
    if (Zarvo::ScreenInGame* screen = UIGroup::ScreenInGame()) screen->ActivateAllButton(true);
}

void UITutorial::OnDisable() {
    KillBounce();
}

void UITutorial::KillBounce() {
    if (m_HandTween) m_HandTween->Kill();
    m_HandTween.reset();
}

} // namespace Zarvo
