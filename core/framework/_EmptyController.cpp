/*
 * Registers itself under its own type, reports its own object's active flag, and logs a line when
 * the event "NONE" is raised.
 */
#include "core/framework/_EmptyController.h"

#include "core/framework/Controllers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Zarvo {

void _EmptyController::LocateController() {
    Controllers::Add<_EmptyController>(this);
}

bool _EmptyController::IsActive() {
    return gameObject()->activeSelf();
}

void _EmptyController::OnEventRaise(const std::string& gameEvent, EventParam) {
    if (gameEvent == "NONE") engine::Debug::Log("event none");
}

} // namespace Zarvo
