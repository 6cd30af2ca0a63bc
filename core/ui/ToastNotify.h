#pragma once
// A text toast: fades in from the centre while it rises a little and grows, then hides itself.
//
//   SetContent(text)->Show()   the text, then the animation (nothing while it is already showing)
//   ShowAdsNotReady()          the notice for a rewarded ad that is not ready
#include <string>

#include "core/ui/BaseToast.h"

namespace engine::UI {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine::UI

namespace Zarvo {

class ToastNotify : public BaseToast {
public:
    static constexpr const char* ADS_NOT_READY = "The ads is not ready";
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float SCALE_TIME = 1.2f; // the whole showing
    static constexpr float SCALE_END = 1.1f;
    static constexpr float RISE = 80.0f; // canvas units above the centre at the end of the fade

    engine::UI::RectTransform* RectTrans();
    engine::UI::CanvasGroup* CanvasGr();
    engine::UI::Text* TxtContent();

    ToastNotify* SetContent(const std::string& content);
    void ShowAdsNotReady();
    void Show() override;
    // "Anim{instance id}": the showing's sequence.
    std::string TweenID() const;
};

} // namespace Zarvo
