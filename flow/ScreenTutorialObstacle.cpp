/*
 * Loops a small animation until the button closes the screen. Show starts two endless sequences,
 * one for the position and one for the opacity, under a shared tween id, so that a single kill
 * ends both.
 */
#include "flow/ScreenTutorialObstacle.h"

#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "engine/Ease.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace Zarvo {

using engine::UI::UITweens;

void ScreenTutorialObstacle::LocateScreen() {
    Pool::Set<ScreenTutorialObstacle>(this);
    ScreenUI::LocateScreen();
}

void ScreenTutorialObstacle::Awake() {
    ScreenUI::Awake();
    SetEvent(btnGotIt.Get(), [this] { OnClickGotIt(); });
}

void ScreenTutorialObstacle::Show() {
    ScreenUI::Show();
    // Ends the loops of an earlier showing, so that reopening does not stack a second pair on the
    // same picture.
    engine::Tweens::Kill(TWEEN_ID);
    engine::UI::RectTransform* image = bulldozer.Get();
    if (!image) return;
    const engine::Handle<engine::UI::RectTransform> handle(image);

    auto drive = engine::Tweens::CreateSequence();
    // Each round starts again from the left edge; the height set in the layout is kept.
    drive->AppendCallback([handle] {
        if (handle) handle->SetAnchoredPosition({START_X, handle->anchoredPosition().y});
    });
    auto move = UITweens::DoAnchorPosX(image, END_X, 1.0f);
    move->SetEase(engine::Ease::Linear);
    drive->Append(move);
    drive->SetLoops(-1, engine::LoopType::Restart).SetId(TWEEN_ID);

    engine::UI::Graphic* graphic = image->gameObject()->GetComponent<engine::UI::Graphic>();
    if (!graphic) return;
    const engine::Handle<engine::UI::Graphic> picture(graphic);
    auto fade = engine::Tweens::CreateSequence();
    fade->AppendCallback([picture] {
        if (picture) picture->SetColor(picture->color().WithAlpha(1.0f));
    });
    // 0.7 s of waiting and 0.3 s of fading add up to the 1 s drive, so both loops stay in step and
    // the picture fades over the last part of the way.
    fade->AppendInterval(0.7f);
    auto out = UITweens::DoFade(graphic, 0.0f, 0.3f);
    out->SetEase(engine::Ease::InQuad);
    fade->Append(out);
    fade->SetLoops(-1, engine::LoopType::Restart).SetId(TWEEN_ID);
}

void ScreenTutorialObstacle::OnClickGotIt() {
    // The sequences loop without end, so closing has to stop them.
    engine::Tweens::Kill(TWEEN_ID);
    if (UIGroup* ui = UI())
        ui->HideScreen(this, true);
    else
        Hide();
}

} // namespace Zarvo
