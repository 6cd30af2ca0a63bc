/*
 * Registers one controller under both its own type and IDailyPuzzleState, and exposes its puzzle
 * list.
 */
#include "meta/daily_puzzle/DailyPuzzleController.h"

#include "core/framework/Controllers.h"

namespace Zarvo {

void DailyPuzzleController::LocateController() {
    Controllers::Add<DailyPuzzleController>(this);
    Controllers::Add<IDailyPuzzleState>(this);
}

const std::vector<PuzzleData>* DailyPuzzleController::Puzzles() const {
    // The returned pointer leads into the record itself, so replacing the list invalidates it.
    if (!DailyPuzzleSaveData_ || !DailyPuzzleSaveData_->ListPuzzleData) return nullptr;
    return &*DailyPuzzleSaveData_->ListPuzzleData;
}

} // namespace Zarvo
