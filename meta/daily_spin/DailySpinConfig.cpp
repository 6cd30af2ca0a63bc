/*
 * Makes the daily spin settings known to the config reader.
 */
#include "meta/daily_spin/DailySpinConfig.h"

#include "core/data/ConfigReader.h"

namespace Zarvo {

void DailySpinConfig::Register() {
    RegisterConfigPart<DailySpinConfig>();
}

} // namespace Zarvo
