// The unpuzzle level reader on any text: it refuses with one line or reads a grid that the board model
// builds and plays without fault, and a read level writes back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modes/unpuzzle/LevelUnpuzzle.h"
#include "modes/unpuzzle/UnpuzzleBoard.h"

using Zarvo::Unpuzzle::LevelUnpuzzleReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = LevelUnpuzzleReader::Read(text, "fuzz");
    if (!read.level) {
        if (read.error.empty() || read.error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const auto again = LevelUnpuzzleReader::Read(LevelUnpuzzleReader::ToJson(*read.level), "again");
    if (!again.level || again.level->Grids[0].Cells != read.level->Grids[0].Cells) std::abort();
    auto board = Zarvo::Unpuzzle::UnpuzzleBoard::FromGrid(read.level->Grids[0]);
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < board.cars().size(); ++i)
            board.TapCar(static_cast<int>(i));
        for (size_t i = 0; i < board.rotators().size(); ++i)
            board.TapRotator(static_cast<int>(i));
    }
    return 0;
}
