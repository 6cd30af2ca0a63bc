// Level texts as the game reads them: the grid (and its log lines), then the checked board, under both ends
// of the build context (every optional object created, and none). A rejected text is fine; a crash, a
// sanitizer report or a slow input is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "modes/traffic_escape/LevelData.h"
#include "modes/traffic_escape/LevelText.h"

using namespace Zarvo::TrafficEscape;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetStderrEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelGrid grid = LevelText::GetDataLevelFromCsv(text);
    LevelText::DebugLog(grid, "L");

    LevelBuildContext none;
    LevelData::TryBuild(grid, "L", none);

    LevelBuildContext every;
    every.isCreateObstacle = true;
    every.isCreatePedestrian = true;
    every.isCreateTrafficLight = true;
    every.isPedestrianLevel = true;
    every.isShowCrosswalk = true;
    // A resumed board with some of its objects already out.
    every.isCarAlreadyOut = [](const std::string& name) { return name.size() % 2 == 0; };
    LevelData::TryBuild(LevelText::FlipDataLevel(grid), "L", every);
    return 0;
}
