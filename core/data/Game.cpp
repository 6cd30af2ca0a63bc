/*
 * Stamps a level's start and end, turns the two into a duration, and tells match levels by switch
 * and mode together.
 */
#include "core/data/Game.h"

#include <limits>

namespace Zarvo {

bool Game::IsMatchLevel(GamePlayMode gamePlayMode) const {
    return isHaveMatchGame && gamePlayMode == GamePlayMode::Matching;
}

void Game::SetTimeStartLevel() {
    timeStartLevel = DateTime::Now();
}

void Game::SetTimeEndLevel() {
    timeEndLevel = DateTime::Now();
}

int Game::TimeFinishLevel() const {
    // Integer division drops the fraction: 2.9 seconds gives 2 and -2.9 gives -2.
    const int64_t seconds = (timeEndLevel - timeStartLevel).Ticks() / TimeSpan::TICKS_PER_SECOND;
    constexpr int64_t LOW = std::numeric_limits<int>::min();
    constexpr int64_t HIGH = std::numeric_limits<int>::max();
    // The clamp works in 64 bits, before the cast could change an oversized value.
    return static_cast<int>(seconds < LOW ? LOW : (seconds > HIGH ? HIGH : seconds));
}

} // namespace Zarvo
