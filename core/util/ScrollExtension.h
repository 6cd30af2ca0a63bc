#pragma once
// Brings an item of a scroll view's content into view.
//
//   ScrollTo(scrollRect, item, time, ease, action)
//       tweens the content's anchored position (identifier SROLL_EXTENSION_TWEEN, replacing an earlier
//       scroll) so the item lines up with the view; action runs when it arrives, or as soon as a
//       vertical view reaches its bottom, where the tween stops
#include <functional>

#include "engine/Ease.h"

namespace engine {
class Transform;
}
namespace engine::UI {
class ScrollRect;
}

namespace Zarvo {

class ScrollExtension {
public:
    static constexpr const char* SROLL_EXTENSION_TWEEN = "SROLL_EXTENSION_TWEEN";

    ScrollExtension() = delete;

    static void ScrollTo(engine::UI::ScrollRect* scrollRect, engine::Transform* item, float time,
                         engine::Ease ease, std::function<void()> action);
};

} // namespace Zarvo
