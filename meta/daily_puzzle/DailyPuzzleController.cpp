#include "meta/daily_puzzle/DailyPuzzleController.h"

#include "core/framework/Controllers.h"

namespace Zarvo {

void DailyPuzzleController::LocateController() {
    Controllers::Add<DailyPuzzleController>(this);
}

} // namespace Zarvo
