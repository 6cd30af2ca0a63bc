/*
 * Turns a progression number into a level file, reads it and swaps the board for the new one. The
 * number is mapped through lists derived in a chain: the excluded levels, the playable ones
 * without them, then the part of those that repeats. Reading, clearing and building run in that
 * order, and the builder is handed a callback that leads to the cars controller. Two developer
 * scans use the same reader but touch neither the board nor the kept record.
 */
#include "modes/unpuzzle/UnpuzzleGroup.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"

namespace Zarvo::Unpuzzle {
namespace {

using IntList = std::shared_ptr<const std::vector<int>>;

} // namespace

void UnpuzzleGroup::LocateGroup() {
    Pool::Set<UnpuzzleGroup>(this);
    if (Unpuzzle::UnpuzzleLevel* level = unpuzzleLevel.Get()) Pool::Set<Unpuzzle::UnpuzzleLevel>(level);
}

std::optional<LevelUnpuzzle> UnpuzzleGroup::GetLevelData(int level) {
    LevelUnpuzzleRead read = LevelUnpuzzleReader::Load(level);
    if (!read.level) {
        engine::Debug::LogError("UnpuzzleGroup: " + read.error);
        return std::nullopt;
    }
    // Set only after a successful read, so a failed one leaves the last level that was read in
    // place.
    m_LevelUnpuzzle = read.level;
    return read.level;
}

bool UnpuzzleGroup::SpawnLevel(int level) {
    // Read first: a file that cannot be built leaves the board on screen as it is.
    const std::optional<LevelUnpuzzle> record = GetLevelData(level);
    if (!record) return false;
    ClearCurrentLevel();
    Unpuzzle::UnpuzzleLevel* builder = unpuzzleLevel.Get();
    if (!builder) {
        engine::Debug::LogError("UnpuzzleGroup: no board builder");
        return false;
    }
    // The callback holds the handle, not a raw pointer, and resolves it when it runs; if the
    // controller is gone by then, nothing happens.
    const engine::Handle<UnpuzzleCarsController> cars = carsController;
    builder->SpawnLevel(level, *record, [cars] {
        if (UnpuzzleCarsController* c = cars.Get()) c->OnSpawnLevel();
    });
    return true;
}

void UnpuzzleGroup::ClearCurrentLevel() {
    if (Unpuzzle::UnpuzzleLevel* builder = unpuzzleLevel.Get()) builder->OnClearLevel();
    // Gathered first, so that destroying objects cannot disturb the walk over children(). The name
    // test matches "Level_" anywhere in the name, so a child meant to stay must not contain it.
    std::vector<engine::GameObject*> levels;
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name().find("Level_") != std::string::npos)
            levels.push_back(child->gameObject());
    for (engine::GameObject* old : levels) {
        old->SetActive(false);
        old->scene().Destroy(old);
    }
}

const std::vector<int>& UnpuzzleGroup::ListExcludedLevels() {
    const IntList list = SingleCreateIfNotExist<IntList>("LevelsExcluded", [this] {
        auto out = std::make_shared<std::vector<int>>();
        try {
            const nlohmann::json json = nlohmann::json::parse(jsonExcludedLevels);
            // Entries that are not integers are skipped: [3, "x", 7] excludes 3 and 7. Text that
            // does not parse throws before this loop, so the list stays empty.
            for (const auto& n : json)
                if (n.is_number_integer()) out->push_back(n.get<int>());
        } catch (const nlohmann::json::exception&) {
            engine::Debug::LogError(
                "UnpuzzleGroup: jsonExcludedLevels is no JSON list of levels; none is left out");
        }
        return IntList(out);
    });
    // The reference outlives the local shared_ptr only while the store behind
    // SingleCreateIfNotExist keeps its own; the two lists below rely on the same.
    return *list;
}

const std::vector<int>& UnpuzzleGroup::ListLevelsNormal() {
    const IntList list = SingleCreateIfNotExist<IntList>("LevelsNormal", [this] {
        const std::vector<int>& excluded = ListExcludedLevels();
        auto out = std::make_shared<std::vector<int>>();
        // Ascending order, which MapLevel depends on. With level 3 excluded the list runs 1, 2, 4,
        // 5, so a position is not a level number.
        for (int level = 1; level <= LEVEL_MAX_FROM_JSON; ++level)
            if (std::find(excluded.begin(), excluded.end(), level) == excluded.end()) out->push_back(level);
        return IntList(out);
    });
    return *list;
}

const std::vector<int>& UnpuzzleGroup::ListLevelsNormalLoop() {
    const IntList list = SingleCreateIfNotExist<IntList>("LevelsNormalLoop", [this] {
        auto out = std::make_shared<std::vector<int>>();
        // Filtering the normal list keeps excluded levels out of the loop as well.
        for (const int level : ListLevelsNormal())
            if (level > LEVEL_START_LOOP - 1) out->push_back(level);
        return IntList(out);
    });
    return *list;
}

int UnpuzzleGroup::MapLevel(int level) {
    const std::vector<int>& normal = ListLevelsNormal();
    const std::vector<int>& loop = ListLevelsNormalLoop();
    const int n = static_cast<int>(normal.size());
    const int m = static_cast<int>(loop.size());
    // The % operator keeps the sign of a negative a, so b is added back: wrap(-1, 200) gives 199,
    // never a negative index.
    const auto wrap = [](int a, int b) { return ((a % b) + b) % b; };
    if (level <= n && n > 0) return normal[static_cast<size_t>(wrap(level - 1, n))];
    // With nothing excluded, n is 200 and m is 196 (levels 5 to 200). Level 201 gives wrap(196,
    // 196) = 0, which is level 5, and 202 gives level 6.
    if (m > 0) return loop[static_cast<size_t>(wrap(level - LEVEL_START_LOOP, m))];
    // Reached when the list needed is empty; the number is then used as the file number unchanged.
    return level;
}

bool UnpuzzleGroup::SetNewLevel(int level) {
    return SpawnLevel(MapLevel(level));
}

std::string UnpuzzleGroup::Test() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int level = 1; level <= LEVEL_MAX_FROM_JSON; ++level) {
        const LevelUnpuzzleRead read = LevelUnpuzzleReader::Load(level);
        if (!read.level) continue;
        const Grid& grid = read.level->Grids[0];
        // Each inner pair starts with a string, so the JSON library builds an object, and
        // ordered_json keeps the keys in this order.
        list.push_back({{"level", read.level->Name},
                        {"isHaveLock", grid.isHaveLock()},
                        {"isHavePark", grid.isHaveParking()},
                        {"isHaveConnect", grid.isHaveConnect()}});
    }
    const std::string line = list.dump();
    engine::Debug::LogError(line);
    return line;
}

std::vector<int> UnpuzzleGroup::LogFindObject() {
    std::vector<int> found;
    for (int level = 1; level <= LEVEL_MAX_FROM_JSON; ++level) {
        // The scan reads what the game reads; a file it refuses is unsupported too.
        const LevelUnpuzzleRead read = LevelUnpuzzleReader::Load(level);
        if (!read.level) {
            found.push_back(level);
            continue;
        }
        const LevelUnpuzzle& record = *read.level;
        const Grid& g = record.Grids[0];
        // One failed test is enough: more than one layer, a side longer than 7 or a cell of type
        // Unknown. Only the first grid is looked at.
        bool unsupported =
            record.LayerCount != 1 || g.Width > 7 || g.Height > 7 ||
            std::find(g.Cells.begin(), g.Cells.end(), static_cast<int>(ObjectType::Unknown)) != g.Cells.end();
        for (const Connection& c : g.Connections) {
            if (c.Connects.size() > 4) unsupported = true;
            for (const int cell : c.Connects) {
                // The range test must come before the lookup in Cells. A cell outside the grid
                // skips the parking test but still goes through the distance test below.
                if (cell >= 0 && cell < g.CellCount() &&
                    g.Cells[static_cast<size_t>(cell)] == static_cast<int>(ObjectType::ParkingBlock))
                    unsupported = true;
                if (!LevelUnpuzzleReader::IsConnectPointNearConnection(cell, c.Index, g.Width, g.Height))
                    unsupported = true;
            }
        }
        // Added once per level, however many tests it failed, so the logged size counts levels and
        // not problems.
        if (unsupported) found.push_back(level);
    }
    std::sort(found.begin(), found.end());
    engine::Debug::LogError(nlohmann::json(found).dump());
    engine::Debug::LogError(std::to_string(found.size()));
    return found;
}

} // namespace Zarvo::Unpuzzle
