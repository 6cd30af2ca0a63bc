/*
 * Makes the daily puzzle settings known to the config reader.
 */
#include "meta/daily_puzzle/DailyPuzzleConfig.h"

#include "core/data/ConfigReader.h"

namespace Zarvo {

void DailyPuzzleConfig::Register() {
    RegisterConfigPart<DailyPuzzleConfig>();
}

} // namespace Zarvo
