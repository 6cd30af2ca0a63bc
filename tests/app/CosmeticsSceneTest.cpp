// Car cosmetics in the game's own scene: the skin the player wears on the board's vehicles and on the
// win screen's car, the trail behind a driving car, the faces over cars, and the shop's record behind
// them (the gift box's unlocks included).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ConfigParts.h"
#include "app/SceneAssembly.h"
#include "core/data/ConfigLoader.h"
#include "core/data/DataController.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/CarEmote.h"
#include "core/ui/CarTrail.h"
#include "core/util/RandomUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/Random.h"
#include "engine/ShapeRenderer.h"
#include "engine/TrailRenderer.h"
#include "flow/CarMovementCinematic.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/RewardEndgame.h"
#include "flow/ScreenLevelWin.h"
#include "flow/TutorialController.h"
#include "meta/shop/ShopController.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarMesh.h"
#include "modes/traffic_escape/CarSkin.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/FireTruck.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/ObjMatch.h"
#include "modes/traffic_escape/SlotMatch.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/SceneFixture.h"

namespace {

using Zarvo::EventController;
using Zarvo::EventParam;
using Zarvo::ShopController;
using Zarvo::TrafficEscape::Car;
using Zarvo::TrafficEscape::CarSkin;

// Runs the real game scene and reads the look of its vehicles back from their components. Most
// tests write the shop's save record first, then start a level or raise an event, and run frames
// before they look. Unlocking only goes through the record, so where a board is already standing
// the tests raise CHANGE_CAR themselves to have it redressed. Models are told apart by the name of
// the instantiated prefab and colours by the palette, so the expected names follow the rows of the
// shop's config: 1 is the taxi, 2 the police car, 5 the van.
class CosmeticsSceneTest : public testsupport::GameSceneTest {
protected:
    // A fatal failure here makes GoogleTest skip the test body, which is why the tests use the
    // shop pointer without checking it again.
    void SetUp() override {
        GameSceneTest::SetUp();
        shop = Zarvo::Controllers::Get<ShopController>();
        ASSERT_NE(shop, nullptr);
        // No hand over the first levels: these tests tap the cars themselves.
        Zarvo::Controllers::Get<Zarvo::TutorialController>()->getMovableCar = [] { return nullptr; };
    }

    // Dereferences the current level unchecked, so call it only once a level has been started.
    // Fetch it again after another start instead of keeping the old reference.
    static Zarvo::TrafficEscape::TrafficEscapeLevel& Board() {
        return *Zarvo::_BaseBehaviour::TrafficEscapeLevel();
    }
    // A copy's name without the mark copies carry.
    static std::string Plain(const std::string& name) {
        // Cuts at the first mark, so "police(Clone)" gives "police", and a name without the mark
        // comes back whole.
        const size_t mark = name.find("(Clone)");
        return mark == std::string::npos ? name : name.substr(0, mark);
    }
    // Gives an empty string when the vehicle has no skin component or the skin holds no model, so
    // a bare vehicle fails the name comparison instead of crashing the test.
    static std::string ModelOf(const engine::GameObject& vehicle) {
        const CarSkin* skin = vehicle.GetComponent<CarSkin>();
        return skin && skin->m_Prefab ? Plain(skin->m_Prefab->gameObject()->name()) : "";
    }
    // The colour the board gives the car material of that seed.
    engine::Color SeedColor(const Zarvo::CarModelData& data, int seed) const {
        // Repeats the seeded pick over the row's materials, so the result matches the board only
        // if the caller passes the same seed: the level's number plus the vehicle's index in the
        // level's list.
        return Zarvo::TrafficEscape::BoardPalette::CarColor(
            Zarvo::RandomUtils::SampleWithSeed(data.materials, seed));
    }
    // Searches by Id, not by position in the list. An unknown id throws, which fails the test at
    // once, since there is no row a reference could be returned to.
    const Zarvo::CarModelData& CarRow(int id) const {
        for (const Zarvo::CarModelData& row : shop->ShopConfig_->CarModelDatas)
            if (row.Id == id) return row;
        throw std::out_of_range("no car row");
    }

    ShopController* shop = nullptr;
};

TEST_F(CosmeticsSceneTest, AFirstRunOwnsAndWearsTheFirstRowsAndTheShopRecordIsSaved) {
    const Zarvo::ShopSaveData& record = *shop->ShopSaveData_;
    EXPECT_EQ(record.ListCarUnlock, std::vector<int>{0});
    EXPECT_EQ(record.ListTrailUnlock, std::vector<int>{0});
    EXPECT_EQ(record.ListThemeUnlock, std::vector<int>{0});
    EXPECT_EQ(record.CurrentCar, 0);
    const auto keys = Zarvo::Controllers::Get<Zarvo::DataController>()->AutoSaveKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), ShopController::SHOP_DATA_SECRET), keys.end());

    // An owned id is not worn again by unlocking it; a new one is owned and worn.
    Zarvo::ShopSaveData copy = record;
    // Car 3 is worn without being in the owned list. That way a wrong change by unlocking the
    // owned car 0 would show as 0, while the later unlock of 4 must both add and wear it. The copy
    // keeps the live record as it was.
    copy.CurrentCar = 3;
    copy.UnlockCar(0);
    EXPECT_EQ(copy.CurrentCar, 3);
    copy.UnlockCar(4);
    EXPECT_EQ(copy.CurrentCar, 4);
    EXPECT_EQ(copy.ListCarUnlock, (std::vector<int>{0, 4}));
}

TEST_F(CosmeticsSceneTest, TheWornSkinDressesEveryCarOfTheBoardAndAChangeRedressesItAtOnce) {
    shop->ShopSaveData_->UnlockCar(2);
    StartLevel(2);
    Zarvo::TrafficEscape::TrafficEscapeLevel& board = Board();
    ASSERT_FALSE(board.listCar.empty());
    for (size_t i = 0; i < board.listCar.size(); ++i) {
        const Car& car = *board.listCar[i];
        if (car.objectType != "C") continue;
        EXPECT_EQ(ModelOf(*car.gameObject()), "police") << i;
        // The index counts every vehicle of the list, also those skipped above. On a board whose
        // level is 2, the vehicle at index 3 has seed 5 whatever stands before it.
        EXPECT_EQ(Zarvo::TrafficEscape::TrafficEscapeTemplates::GetVehicleColor(*car.gameObject()),
                  SeedColor(CarRow(2), board.level + static_cast<int>(i)))
            << i;
    }

    // Wearing the same car again keeps the model the car has.
    CarSkin* first = board.listCar[0]->GetComponent<CarSkin>();
    // The pointer is kept for its identity: a model built anew would look the same and have the
    // same name, but sit at another address.
    const engine::Transform* police = first->m_Prefab.Get();
    EventController::RaiseEvent(ShopController::CHANGE_CAR, EventParam(nullptr, 2));
    EXPECT_EQ(first->m_Prefab.Get(), police);

    // A colour number stays through a change of skin; the colour follows the seed again.
    first->SetColorByID(3);
    // A colour number indexes the row's materials directly, unlike the seeded pick used for the
    // dressing at the level's start.
    EXPECT_EQ(Zarvo::TrafficEscape::TrafficEscapeTemplates::GetVehicleColor(*first->gameObject()),
              Zarvo::TrafficEscape::BoardPalette::CarColor(CarRow(2).materials[3]));
    shop->ShopSaveData_->UnlockCar(5);
    // The record has to change before the event is raised. The checks that follow run without a
    // frame in between, so the redressing must be finished when the event returns.
    EventController::RaiseEvent(ShopController::CHANGE_CAR, EventParam(nullptr, 5));
    EXPECT_EQ(ModelOf(*first->gameObject()), "van");
    EXPECT_EQ(first->clrID, 3);
    // This car has index 0 in the list, so its seed is the level's number alone.
    EXPECT_EQ(Zarvo::TrafficEscape::TrafficEscapeTemplates::GetVehicleColor(*first->gameObject()),
              SeedColor(CarRow(5), board.level));
    Frames(1);
    // The old model is gone; the vehicle shows one.
    EXPECT_EQ(first->m_PrefabHolder->childCount(), 1u);
}

// How far the vehicle's model reaches ahead of (max) and behind (min) its front cell's centre, in cells.
struct Reach {
    // Both extremes start on the wrong side, so the first measured point replaces them. A vehicle
    // without a model keeps them and fails the range checks of the caller.
    float front = -1e9f;
    float back = 1e9f;
};
Reach ModelReach(const Car& vehicle, float cell) {
    Reach r;
    const CarSkin* skin = vehicle.GetComponent<CarSkin>();
    if (!skin || !skin->m_Prefab) return r;
    const glm::vec3 at = vehicle.transform()->position();
    const glm::vec3 ahead = vehicle.transform()->up();
    // Each shape is measured at its two ends along its own y axis, at local -0.5 and 0.5. They are
    // taken to world space, projected on the vehicle's forward direction and divided by the cell:
    // with cells 2 units wide, a point 0.8 units ahead counts as 0.4. A shape's width is not
    // measured.
    for (const auto* shape : skin->m_Prefab->gameObject()->GetComponentsInChildren<engine::ShapeRenderer>()) {
        const glm::mat4 m = shape->ShapeToWorldMatrix();
        for (const float y : {-0.5f, 0.5f}) {
            const float along = glm::dot(glm::vec3(m * glm::vec4(0.0f, y, 0.0f, 1.0f)) - at, ahead) / cell;
            r.front = std::max(r.front, along);
            r.back = std::min(r.back, along);
        }
    }
    return r;
}

TEST_F(CosmeticsSceneTest, CarsAndTrucksWearTheSkinOverTheirOwnCells) {
    shop->ShopSaveData_->UnlockCar(1);
    // The first level of the progression with a truck.
    const Car* truck = nullptr;
    // The search stops at the first level with a truck and leaves that level loaded. The checks
    // below read the same board, so no other level may be started after the loop.
    for (int level = 3; level < 40 && !truck; ++level) {
        StartLevel(level);
        for (const auto& vehicle : Board().listCar)
            if (vehicle->objectType == "T") truck = vehicle.Get();
    }
    ASSERT_NE(truck, nullptr);
    // The level object's world scale serves as the size of one cell, which turns world distances
    // into cells.
    const float cell = Board().LevelObject()->transform()->lossyScale().x;
    for (const auto& vehicle : Board().listCar) {
        const std::string& type = vehicle->objectType;
        if (type != "C" && type != "T") continue;
        SCOPED_TRACE(type);
        EXPECT_EQ(ModelOf(*vehicle->gameObject()), "taxi");
        // From the nose in the front cell to the tail in the last one, a little inside both.
        const int cells = Zarvo::TrafficEscape::TrafficEscapeLevel::GetObjectSize(type);
        const Reach reach = ModelReach(*vehicle, cell);
        EXPECT_GT(reach.front, 0.3f);
        EXPECT_LE(reach.front, 0.5f);
        // With the front cell's centre at 0, a vehicle of n cells ends at 0.5 - n. For two cells
        // that is -1.5, so the tail must lie from -1.5 up to, but not including, -1.3.
        EXPECT_LT(reach.back, 0.7f - static_cast<float>(cells));
        EXPECT_GE(reach.back, 0.5f - static_cast<float>(cells));
    }
}

TEST_F(CosmeticsSceneTest, MatchCarsAndTheirCopiesWearTheSkinInTheColourOfTheirPair) {
    shop->ShopSaveData_->UnlockCar(2);
    Zarvo::_BaseBehaviour::Game()->isHaveMatchGame = true;
    Zarvo::_BaseBehaviour::PlayerData()->levelMatch = 1;
    // The mode, the match level and the feature switch are all set before NEW_GAME is raised, so
    // that the level it starts is a matching one.
    Zarvo::_BaseBehaviour::GamePlay()->gamePlayMode = Zarvo::GamePlayMode::Matching;
    EventController::RaiseEvent(Zarvo::GameController::NEW_GAME);
    Frames(2);
    Zarvo::TrafficEscape::GamePlayMatch* row = Zarvo::_BaseBehaviour::GamePlay()->MatchRow();
    ASSERT_NE(row, nullptr);
    Car* leaving = nullptr;
    for (const auto& car : Board().listCar)
        if (car->objectType == "C" && car->gameObject()->activeSelf()) leaving = car.Get();
    ASSERT_NE(leaving, nullptr);
    const engine::Color colour =
        Zarvo::TrafficEscape::TrafficEscapeTemplates::GetVehicleColor(*leaving->gameObject());

    // Called directly with the car's colour number, so the test needs no real drive off the board.
    // The frames after it give the copy time to take its slot.
    row->OnSpawnPlane(true, leaving->clrID);
    Frames(60);
    const Zarvo::TrafficEscape::SlotMatch& first = *row->lstSlotMatch[0];
    ASSERT_TRUE(first.curObjMatch);
    const engine::GameObject& copy = *first.curObjMatch->gameObject();
    EXPECT_EQ(ModelOf(copy), "police");
    EXPECT_EQ(Zarvo::TrafficEscape::TrafficEscapeTemplates::GetVehicleColor(copy), colour);
    // Seen by the row's camera only.
    for (const auto* shape : copy.GetComponentsInChildren<engine::ShapeRenderer>())
        EXPECT_EQ(shape->gameObject()->layer(), row->gameObject()->layer());

    // Another car worn during the level: new models, and each car keeps the colour that tells its pair.
    std::vector<std::pair<const Car*, engine::Color>> colours;
    for (const auto& car : Board().listCar)
        if (car->objectType == "C" && car->clrID >= 0)
            colours.emplace_back(
                car.Get(), Zarvo::TrafficEscape::TrafficEscapeTemplates::GetVehicleColor(*car->gameObject()));
    // With a single car the test could not show that different cars each keep their own colour.
    ASSERT_GE(colours.size(), 2u);
    shop->ShopSaveData_->UnlockCar(5);
    EventController::RaiseEvent(ShopController::CHANGE_CAR, EventParam(nullptr, 5));
    // The colours are compared with those noted before the change, not with the seeded ones: here
    // the number that marks the pair decides, where on an ordinary board a new skin returns to the
    // seed.
    for (const auto& [car, before] : colours) {
        EXPECT_EQ(ModelOf(*car->gameObject()), "van");
        EXPECT_EQ(Zarvo::TrafficEscape::TrafficEscapeTemplates::GetVehicleColor(*car->gameObject()), before);
    }
}

TEST_F(CosmeticsSceneTest, TheWinScreensCarWearsTheSkinToo) {
    shop->ShopSaveData_->UnlockCar(1);
    StartLevel(2);
    // The win is announced directly instead of being played out. The frames that follow give the
    // win screen time to bring up its car.
    EventController::RaiseEvent("GamePlay.LEVEL_WIN", EventParam());
    Frames(120);
    const auto* cinematic = scene->FindObjectOfType<Zarvo::CarMovementCinematic>();
    ASSERT_NE(cinematic, nullptr);
    ASSERT_NE(cinematic->Car(), nullptr);
    const CarSkin* skin = cinematic->Car()->gameObject()->GetComponentInChildren<CarSkin>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(ModelOf(*skin->gameObject()), "taxi");
    // A picture on the screen: the board's cameras leave its model out.
    EXPECT_EQ(skin->m_Prefab->gameObject()->layer(), skin->gameObject()->layer());
}

TEST_F(CosmeticsSceneTest, ATrailFollowsItsDrivingCarAndAJumpBackLeavesNoStreak) {
    // Row 3 is the "fire" trail. It is unlocked before the level starts, so the board's cars get
    // it when they are set up.
    shop->ShopSaveData_->UnlockTrail(3);
    StartLevel(2);
    Car* front = nullptr;
    for (const auto& car : Board().listCar)
        if (car->gridPos == Zarvo::TrafficEscape::GridPos{3, 1}) front = car.Get();
    ASSERT_NE(front, nullptr);
    Zarvo::CarTrail* trail = front->GetComponent<Zarvo::CarTrail>();
    ASSERT_TRUE(trail && trail->Trail);
    EXPECT_EQ(Plain(trail->Trail->gameObject()->name()), "fire");
    const auto ribbons = trail->Trail->gameObject()->GetComponentsInChildren<engine::TrailRenderer>();
    ASSERT_FALSE(ribbons.empty());
    Frames(10);
    EXPECT_LE(ribbons[0]->positionCount(), 1u) << "a parked car draws no streak";

    const float startX = front->transform()->position().x;
    Zarvo::_BaseBehaviour::TrafficEscape()->carsController->StartMoveCar(*front);
    Frames(6);
    const auto& points = ribbons[0]->points();
    // Three points give at least two steps, enough to show an order. The road is level here, so x
    // must rise from point to point while y stays the same.
    ASSERT_GE(points.size(), 3u);
    // Along the road behind the car, oldest first, the newest at its tail.
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].position.x, points[i - 1].position.x) << i;
        EXPECT_NEAR(points[i].position.y, points[0].position.y, 1e-3f) << i;
    }
    const glm::vec3 tail = trail->TrailHolder->position();
    EXPECT_NEAR(points.back().position.x, tail.x, 0.5f);
    EXPECT_LT(points.back().position.x, front->transform()->position().x);
    EXPECT_GT(front->transform()->position().x, startX);

    // The car returns in one jump, and a ribbon that still held its old points would draw a line
    // across the board. The first frame checks that they are gone, the second that the ribbon's
    // time is above zero again, without which later drives could leave no streak.
    front->ResetCar();
    Frames(1);
    EXPECT_LE(ribbons[0]->positionCount(), 1u) << "no streak from the jump back";
    Frames(1);
    EXPECT_GT(ribbons[0]->time, 0.0f) << "the trail takes its time again";
}

TEST_F(CosmeticsSceneTest, TheFireTruckKeepsItsLookButDrivesWithTheWornTrail) {
    shop->ShopSaveData_->UnlockTrail(2);
    // The first Emergency puzzle, as the daily puzzles start it.
    Zarvo::_BaseBehaviour::GamePlay()->levelPuzzle = 1;
    // The puzzle number is stored in the group first and also passed with the event, together with
    // the mode.
    EventController::RaiseEvent(Zarvo::GameController::NEW_GAME_CUSTOM,
                                EventParam(nullptr, 1, Zarvo::GamePlayMode::Emergency));
    Frames(2);
    ASSERT_FALSE(Board().listFireTruck().empty());
    const Zarvo::TrafficEscape::FireTruck& truck = *Board().listFireTruck()[0];
    const Zarvo::CarTrail* trail = truck.GetComponent<Zarvo::CarTrail>();
    ASSERT_TRUE(trail && trail->Trail);
    EXPECT_EQ(Plain(trail->Trail->gameObject()->name()), "rainbow");
    const CarSkin* skin = truck.GetComponent<CarSkin>();
    // A missing skin component and one without a model both pass, since only what shows on the
    // truck matters.
    EXPECT_TRUE(!skin || !skin->m_Prefab) << "no car model on the fire truck";
}

TEST_F(CosmeticsSceneTest, FacesFloatUpOverCarsUnlessTheyAreSwitchedOff) {
    StartLevel(2);
    Car& car = *Board().listCar[0];
    auto* emote = car.GetComponent<Zarvo::CarEmote>();
    ASSERT_NE(emote, nullptr);
    // Counts which of the three names are present in the scene, not how many copies there are: two
    // copies of one face still count as 1.
    const auto faces = [this] {
        int n = 0;
        for (const char* name : {"happy_smile", "happy_heart", "happy_star"})
            n += scene->Find(std::string(name) + "(Clone)") != nullptr;
        return n;
    };
    struct Case {
        bool isOn;
        int faces;
    };
    // The switched-off case runs first, while the scene has no face yet. After the other case a
    // face would still be floating and spoil the count of 0.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        Zarvo::_BaseBehaviour::PlayerData()->isHaveEmote = c.isOn;
        emote->SpawnEmoteHappy(*car.transform());
        EXPECT_EQ(faces(), 0) << "shown at the end of the frame";
        Frames(1);
        EXPECT_EQ(faces(), c.faces) << c.isOn;
    }
    Frames(60 * 2);
    EXPECT_EQ(faces(), 0) << "gone after rising and fading";

    // Behind the car by how it faces: 2 up the screen, 1 down, 0.5 across.
    EXPECT_FLOAT_EQ(Zarvo::CarEmote::HappyOffset({0.0f, 1.0f, 0.0f}), 2.0f);
    EXPECT_FLOAT_EQ(Zarvo::CarEmote::HappyOffset({0.0f, -1.0f, 0.0f}), 1.0f);
    EXPECT_FLOAT_EQ(Zarvo::CarEmote::HappyOffset({1.0f, 0.0f, 0.0f}), 0.5f);
}

TEST_F(CosmeticsSceneTest, EveryEmoteOfAListCanBeDrawn) {
    StartLevel(2);
    const Car& car = *Board().listCar[0];
    auto* emote = car.GetComponent<Zarvo::CarEmote>();
    const engine::Camera* camera = Zarvo::_BaseBehaviour::TrafficEscape()->MainCamera();
    ASSERT_TRUE(emote && camera);
    const Zarvo::GameConfig& config = *Zarvo::_BaseBehaviour::Config();
    for (const auto* list : {&config.ListEmoteHappy, &config.ListEmoteAngry}) {
        ASSERT_GE(list->size(), 2u);
        std::set<Zarvo::TemplateId> picked;
        // Enough draws to meet every entry: with even odds among ten, a given one would be missed
        // with a chance of 0.9 to the power of 200, about 7e-10. Equal sets also show that nothing
        // outside the list is picked.
        for (int i = 0; i < 200; ++i)
            picked.insert(Zarvo::CarEmote::PickEmote(*list));
        EXPECT_EQ(picked, std::set<Zarvo::TemplateId>(list->begin(), list->end()));

        // Each one shows over the car, in the board camera's view and on a layer it draws.
        for (const Zarvo::TemplateId& path : *list) {
            SCOPED_TRACE(path);
            emote->SpawnEmote(car.transform()->position(), path, 0.0f, false);
            Frames(1);
            // The copy is named after the last part of the path, so "a/b" is looked up as
            // "b(Clone)". For a path without a slash, rfind gives npos, and adding 1 wraps to 0,
            // which keeps the whole path.
            const engine::GameObject* face = scene->Find(Plain(path.substr(path.rfind('/') + 1)) + "(Clone)");
            ASSERT_NE(face, nullptr);
            const auto shapes = face->GetComponentsInChildren<engine::ShapeRenderer>();
            ASSERT_FALSE(shapes.empty());
            for (const engine::ShapeRenderer* shape : shapes) {
                // The mask has one bit per layer, so a shape on layer 5 needs the bit of value 32
                // to be drawn.
                EXPECT_NE(camera->cullingMask() & (1 << shape->gameObject()->layer()), 0);
                EXPECT_GT(shape->color.a, 0.0f);
                // Viewport coordinates run from 0 to 1 across the picture. Only the shape's centre
                // is tested, so its edges may reach beyond the view.
                const glm::vec3 seen = camera->WorldToViewportPoint(shape->WorldCentre());
                EXPECT_TRUE(seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f);
            }
            // Lets this face fade and go before the next one is spawned, so a later search by name
            // cannot find a leftover.
            Frames(60 * 2);
        }
    }
    EXPECT_EQ(Zarvo::CarEmote::PickEmote({}), "");
}

TEST_F(CosmeticsSceneTest, TheGiftBoxUnlocksWhatTheShopHasLeftAndTheNextBoardWearsIt) {
    // The argument includes inactive objects, needed because no level has been won and the win
    // screen is not showing.
    Zarvo::ScreenLevelWin* win = scene->FindObjectOfType<Zarvo::ScreenLevelWin>(true);
    ASSERT_TRUE(win && win->RewardEndgame);
    Zarvo::RewardEndgameShop& hook = win->RewardEndgame->shop;
    ASSERT_TRUE(hook.getRandomItem && hook.unlockItem);
    const auto item = hook.getRandomItem(Zarvo::ShopTab::Car);
    ASSERT_TRUE(item);
    EXPECT_NE(item->Id, 0) << "car 0 is owned";
    EXPECT_FALSE(CarRow(item->Id).isEvent);
    hook.unlockItem(Zarvo::ShopTab::Car, *item);
    EXPECT_EQ(shop->ShopSaveData_->CurrentCar, item->Id);

    StartLevel(2);
    // Drops the "cars/" folder from the row's prefab path, leaving the bare name that ModelOf
    // returns.
    const std::string model = CarRow(item->Id).Prefab.substr(std::string("cars/").size());
    EXPECT_EQ(ModelOf(*Board().listCar[0]->gameObject()), model);

    // With every car owned there is nothing left to give.
    for (const Zarvo::CarModelData& row : shop->ShopConfig_->CarModelDatas)
        shop->ShopSaveData_->UnlockCar(row.Id);
    // The hook is the same one that gave an item before, so it must look at the current record on
    // each call. Event cars are unlocked too, which leaves no row of any kind.
    EXPECT_FALSE(hook.getRandomItem(Zarvo::ShopTab::Car));
}

} // namespace
