#include "core/ui/PopupWarningGold.h"

#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

namespace Zarvo {

engine::UI::CanvasGroup* PopupWarningGold::CanvasGr() {
    return SingleGet<engine::UI::CanvasGroup>();
}

void PopupWarningGold::Show() {
    engine::Tweens::Kill(this);
    SetActive(true);
    engine::UI::CanvasGroup* group = CanvasGr();
    if (group) group->SetAlpha(1.0f);

    // The wait and the fade are one tween on this component, so the kill above reaches both.
    auto seq = engine::Tweens::CreateSequence();
    seq->AppendInterval(TIME_HOLD);
    if (group)
        seq->Append(engine::UI::UITweens::DoFade(group, 0.0f, TIME_FADE));
    else
        seq->AppendInterval(TIME_FADE);
    seq->SetTarget(this);
    seq->SetUpdate(true);
    const engine::Handle<PopupWarningGold> self(this);
    seq->OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

} // namespace Zarvo
