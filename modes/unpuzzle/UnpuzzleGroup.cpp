#include "modes/unpuzzle/UnpuzzleGroup.h"

#include <string>

#include "core/framework/Pool.h"
#include "engine/Log.h"

namespace Zarvo::Unpuzzle {

void UnpuzzleGroup::LocateGroup() {
    Pool::Set<UnpuzzleGroup>(this);
}

void UnpuzzleGroup::SpawnLevel(int level) {
    engine::Debug::Log("UnpuzzleGroup.SpawnLevel(" + std::to_string(level) + ")");
}

} // namespace Zarvo::Unpuzzle
