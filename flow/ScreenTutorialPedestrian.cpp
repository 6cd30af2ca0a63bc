/*
 * Animates a walker on two levels: Show moves the outer frame along x in an endless loop, and
 * PlayJump moves the inner picture along y when the frame reaches the middle. The two use separate
 * transforms, so they do not overwrite each other, and one tween id, so closing stops both.
 */
#include "flow/ScreenTutorialPedestrian.h"

#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "engine/Ease.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace Zarvo {

using engine::UI::UITweens;

void ScreenTutorialPedestrian::LocateScreen() {
    Pool::Set<ScreenTutorialPedestrian>(this);
    ScreenUI::LocateScreen();
}

void ScreenTutorialPedestrian::Awake() {
    ScreenUI::Awake();
    SetEvent(btnGotIt.Get(), [this] { OnClickGotIt(); });
}

void ScreenTutorialPedestrian::Show() {
    ScreenUI::Show();
    // Removes the walk and any jump left from an earlier showing before a new loop is built.
    engine::Tweens::Kill(TWEEN_ID);
    engine::UI::RectTransform* figure = pedestrian.Get();
    if (!figure) return;
    const engine::Handle<engine::UI::RectTransform> handle(figure);
    const engine::Handle<ScreenTutorialPedestrian> self(this);

    auto walk = engine::Tweens::CreateSequence();
    walk->AppendCallback([handle] {
        if (handle) handle->SetAnchoredPosition({START_X, handle->anchoredPosition().y});
    });
    auto in = UITweens::DoAnchorPosX(figure, 0.0f, 1.0f);
    in->SetEase(engine::Ease::OutQuad);
    // The jump takes 0.4 s and starts on arrival at x 0, so it ends well within the 1 s pause
    // before the walk goes on.
    in->OnComplete([self] {
        if (self) self->PlayJump();
    });
    walk->Append(in);
    walk->AppendInterval(1.0f);
    auto out = UITweens::DoAnchorPosX(figure, END_X, 1.0f);
    out->SetEase(engine::Ease::InQuad);
    walk->Append(out);
    walk->SetLoops(-1, engine::LoopType::Restart).SetId(TWEEN_ID);
}

void ScreenTutorialPedestrian::PlayJump() {
    engine::UI::RectTransform* body = animator.Get();
    if (!body) return;
    const float ground = 0.0f;
    // Starts from the ground even if an earlier jump was cut short. The picture then rises 36
    // units in 0.2 s and falls back in 0.2 s.
    body->SetAnchoredPosition({body->anchoredPosition().x, ground});
    auto jump = engine::Tweens::CreateSequence();
    auto up = UITweens::DoAnchorPosY(body, ground + JUMP_HEIGHT, JUMP_TIME * 0.5f);
    up->SetEase(engine::Ease::OutQuad);
    auto down = UITweens::DoAnchorPosY(body, ground, JUMP_TIME * 0.5f);
    down->SetEase(engine::Ease::InQuad);
    jump->Append(up).Append(down);
    jump->SetId(TWEEN_ID);
}

void ScreenTutorialPedestrian::OnClickGotIt() {
    engine::Tweens::Kill(TWEEN_ID);
    // The kill can stop the jump in mid-air, so the picture is put back on the ground for the next
    // showing.
    if (engine::UI::RectTransform* body = animator.Get())
        body->SetAnchoredPosition({body->anchoredPosition().x, 0.0f});
    if (UIGroup* ui = UI())
        ui->HideScreen(this, true);
    else
        Hide();
}

} // namespace Zarvo
