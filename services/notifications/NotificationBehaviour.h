#pragma once
// The local-notification component of the module kit. Scheduling comes with the services.
#include "engine/Behaviour.h"

namespace _ZarvoModules {

class NotificationBehaviour : public engine::Behaviour {};

} // namespace _ZarvoModules
