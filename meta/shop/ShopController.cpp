/*
 * Holds the record of worn and owned cosmetics and carries a change through to the running board.
 * BehaviourAwake loads that record or makes a new one, publishes it and registers it for automatic
 * saving; BehaviourStart then adds the starting items to it. The getters join the ids in the
 * record with the rows of the catalogue.
 */
#include "meta/shop/ShopController.h"

#include <algorithm>

#include "core/data/DataController.h"
#include "core/framework/Controllers.h"
#include "core/framework/IGamePlay.h"
#include "core/framework/Pool.h"
#include "core/util/RandomPro.h"
#include "engine/GameObject.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo {

namespace {

// Gives a pointer into the caller's vector, valid only while that vector is left unchanged. With
// duplicate ids the first row wins.
template <class Row> const Row* FindRow(const std::vector<Row>& rows, int id) {
    const auto it = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.Id == id; });
    return it == rows.end() ? nullptr : &*it;
}

// Returns a copy of the row, so the result does not depend on the catalogue staying alive. With
// rows 0, 1 and 2, where 0 is owned and 2 is event-only, just row 1 can be drawn.
template <class Row>
std::optional<Row> RandomRow(const std::vector<Row>& rows, const std::vector<int>& owned) {
    std::vector<const Row*> left;
    for (const Row& row : rows)
        if (!row.isEvent && std::find(owned.begin(), owned.end(), row.Id) == owned.end())
            left.push_back(&row);
    if (left.empty()) return std::nullopt;
    RandomPro random;
    // Relies on Range leaving out its upper bound: with three rows left it is given 0 and 3, and 3
    // is not a valid index.
    return *left[static_cast<size_t>(random.Range(0, static_cast<int>(left.size())))];
}

bool IsDriveOutRunning() {
    const IGamePlay* gamePlay = _BaseBehaviour::GamePlayState();
    return gamePlay && gamePlay->IsDriveOutLevel();
}

} // namespace

void ShopController::LocateController() {
    Controllers::Add<ShopController>(this);
    Controllers::Add<IShopState>(this);
}

bool ShopController::IsActive() {
    return gameObject() && gameObject()->activeSelf();
}

void ShopController::BehaviourAwake() {
    if (ShopConfig_) Pool::Set<Zarvo::ShopConfig>(std::make_shared<Zarvo::ShopConfig>(*ShopConfig_));
    DataController* data = Controllers::Get<DataController>();
    if (data) {
        ShopSaveData_ = data->LoadData<Zarvo::ShopSaveData>(SHOP_DATA_SECRET);
        if (!ShopSaveData_) ShopSaveData_ = std::make_shared<Zarvo::ShopSaveData>();
    }
    // Without a data controller the default record created with this object is published instead,
    // and it is not registered for saving.
    Pool::Set<Zarvo::ShopSaveData>(ShopSaveData_);
    if (data) data->SetAutoSaveObject(SHOP_DATA_SECRET, ShopSaveData_);
}

void ShopController::BehaviourStart() {
    // Harmless on later starts: with cars 0 and 3 owned and 3 worn, the unlock of 0 returns early
    // and 3 stays worn.
    ShopSaveData_->UnlockCar(0);
    ShopSaveData_->UnlockTrail(0);
    ShopSaveData_->UnlockTheme(0);
}

void ShopController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    const bool isCar = gameEvent == CHANGE_CAR;
    const bool isTrail = gameEvent == CHANGE_TRAIL;
    const bool isTheme = gameEvent == CHANGE_THEME;
    if (!isCar && !isTrail && !isTheme) return;
    const std::optional<int> id = param.p0.Get<int>();
    // An event without an integer id ends here, before the record is touched.
    if (!id) return;
    if (isCar) ShopSaveData_->CurrentCar = *id;
    if (isTrail) ShopSaveData_->CurrentTrail = *id;
    if (isTheme) ShopSaveData_->CurrentTheme = *id;

    // A theme change dresses only the traffic-escape board, and only while that board is active in
    // the scene.
    if (isTheme) {
        TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
        if (level && level->gameObject()->activeInHierarchy() && level->createLevelTheme)
            level->createLevelTheme(*level);
        return;
    }
    // While drive-out runs, the other board is left alone even if the drive-out level cannot be
    // found.
    if (IsDriveOutRunning()) {
        if (DriveOut::DriveOutLevel* level = DriveOutLevel())
            isCar ? level->ChangeCarSkin() : level->ChangeCarTrail();
        return;
    }
    if (TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel())
        isCar ? level->ChangeCarSkin() : level->ChangeCarTrail();
}

// Null also when the saved id has no row in the catalogue, so callers must check the result.
const CarModelData* ShopController::GetCurrentCarData() const {
    return ShopConfig_ ? FindRow(ShopConfig_->CarModelDatas, ShopSaveData_->CurrentCar) : nullptr;
}

const TrailData* ShopController::GetCurrentTrailData() const {
    return ShopConfig_ ? FindRow(ShopConfig_->TrailDatas, ShopSaveData_->CurrentTrail) : nullptr;
}

const ThemeShopData* ShopController::GetCurrentThemeData() const {
    return ShopConfig_ ? FindRow(ShopConfig_->ThemeDatas, ShopSaveData_->CurrentTheme) : nullptr;
}

std::optional<CarModelData> ShopController::GetRandomCar() const {
    if (!ShopConfig_) return std::nullopt;
    return RandomRow(ShopConfig_->CarModelDatas, ShopSaveData_->ListCarUnlock);
}

std::optional<TrailData> ShopController::GetRandomTrail() const {
    if (!ShopConfig_) return std::nullopt;
    return RandomRow(ShopConfig_->TrailDatas, ShopSaveData_->ListTrailUnlock);
}

std::optional<ThemeShopData> ShopController::GetRandomTheme() const {
    if (!ShopConfig_) return std::nullopt;
    return RandomRow(ShopConfig_->ThemeDatas, ShopSaveData_->ListThemeUnlock);
}

} // namespace Zarvo
