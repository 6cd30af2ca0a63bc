#include "modes/unpuzzle/UnpuzzleConfig.h"

#include "core/data/ConfigReader.h"

namespace Zarvo::Unpuzzle {

void UnpuzzleConfig::Register() {
    RegisterConfigPart<UnpuzzleConfig>();
}

} // namespace Zarvo::Unpuzzle
