#pragma once
// The cheat-code panel of the module kit. Its commands come with the developer tools.
#include "engine/Behaviour.h"

namespace _ZarvoModules {

class CheatCode : public engine::Behaviour {};

} // namespace _ZarvoModules
