/*
 * Forwards a tween's start and render calls to two optional callables, giving the second the eased
 * progress at toFull.
 */
#include "engine/Tweener.h"

#include <utility>

namespace engine {

Tweener::Tweener(float duration, Setup setup, Apply apply)
    : Tween(duration), m_Setup(std::move(setup)), m_Apply(std::move(apply)) {}

void Tweener::Startup() {
    if (m_Setup) m_Setup(relative());
}

void Tweener::Render(double /*fromFull*/, double toFull, bool /*first*/) {
    if (m_Apply) m_Apply(Progress(Locate(toFull)));
}

} // namespace engine
