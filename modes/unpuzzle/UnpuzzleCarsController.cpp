#include "modes/unpuzzle/UnpuzzleCarsController.h"

#include <string>

#include "engine/Log.h"

namespace Zarvo::Unpuzzle {

void UnpuzzleCarsController::AddMoves(int moves) {
    engine::Debug::Log("UnpuzzleCarsController.AddMoves(" + std::to_string(moves) + ")");
}

bool UnpuzzleCarsController::IsHaveCarIdle() {
    engine::Debug::Log("UnpuzzleCarsController.IsHaveCarIdle");
    return false;
}

bool UnpuzzleCarsController::ShowHint() {
    engine::Debug::Log("UnpuzzleCarsController.ShowHint");
    return false;
}

} // namespace Zarvo::Unpuzzle
