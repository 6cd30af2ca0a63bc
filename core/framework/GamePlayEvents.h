#pragma once
// A level's outcome: raised by the boards (and by the play-mode group's barrier rule), heard by the game
// flow. Below the modes, so every board and the flow share the one name.
namespace Zarvo::GamePlayEvents {

inline constexpr const char* LEVEL_WIN = "GamePlay.LEVEL_WIN";
inline constexpr const char* LEVEL_LOSE = "GamePlay.LEVEL_LOSE"; // p0: the boxed LoseType

} // namespace Zarvo::GamePlayEvents
