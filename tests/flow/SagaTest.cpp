// The saga home screen as the game builds it: the map's range of stops, what each stop shows, the scroll to
// the next level and the car's drive to it after a win.
#include <gtest/gtest.h>

#include <vector>

#include "app/screens/HomeLayout.h"
#include "app/screens/UiKit.h"
#include "core/data/GameConfig.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "flow/ItemSaga.h"
#include "flow/Saga.h"
#include "flow/ScreenHomeSaga.h"
#include "tests/core/ui/UITestFixture.h"

namespace uitest {
namespace {

using Zarvo::GameMode;
using Zarvo::ItemSaga;

// Builds the saga home screen alone, with the player on level 20 and two milestones listed, and
// drives it through the same calls as the game.
class SagaTest : public UISceneTest {
protected:
    // No other screens are needed, so the base fixture is given an empty list and the home screen
    // is added in BuildExtra.
    std::vector<std::string> ScreenNames() const override { return {}; }
    void BuildExtra(engine::GameObject* root) override { home = Zarvo::App::BuildScreenHomeSaga(root); }
    void Configure(Zarvo::Game& game, Zarvo::PlayerSecret& player) override {
        game.isHaveHome = true;
        game.isHaveSagaMap = true;
        // Level 20 leaves stops on both sides of the current one, and the expected numbers in most
        // tests below build on it.
        player.level = 20;
        auto& milestones = Zarvo::_BaseBehaviour::Config()->milestoneConfig;
        // One hint at level 7 and 100 gold at level 17. Level 27 is left without an entry on
        // purpose, to show a milestone that has no listed reward.
        milestones.datas = {{{Zarvo::RewardType::Hint, 1}, 7}, {{Zarvo::RewardType::Gold, 100}, 17}};
    }
    void TearDown() override {
        // The templates are shared beyond one scene, so they are cleared before the base class
        // takes the scene down.
        engine::Templates::Clear();
        UISceneTest::TearDown();
    }
    Zarvo::Saga* saga() const { return home->saga.Get(); }
    // Reads the list through the saga at each call, so it is valid only once the screen has been
    // built.
    engine::UI::RecyclingListView* list() const { return saga()->scroller(); }
    // A cell of the real template filled for a level, outside the map.
    ItemSaga* Cell(int level, bool isHaveAnim = false) {
        engine::GameObject* go = engine::Templates::Instantiate(Zarvo::App::SAGA_CELL_TEMPLATE);
        auto* cell = go->GetComponent<ItemSaga>();
        // Fills the cell directly from the level and the flag, so a stop can be checked without
        // scrolling the map to it.
        cell->SetData(level, isHaveAnim);
        return cell;
    }
    // The level whose stop lies at the middle of the map's view.
    int CentredLevel() const {
        // Half a view past the scroll position is the middle of the view; divided by the stop size
        // it gives an index. With 60 stops, highest first, a middle between 40 and 41 stop sizes
        // gives index 40, which is level 20.
        const float middle = list()->ScrollPosition() + list()->ViewSize() * 0.5f;
        const int index = static_cast<int>(middle / Zarvo::Saga::CELL_SIZE);
        return saga()->Data[static_cast<size_t>(index)];
    }
    // Both versions take null as off, so a link that was never set fails an expectation instead of
    // crashing the test.
    static bool On(const engine::GameObject* go) { return go && go->activeSelf(); }
    static bool On(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

    Zarvo::ScreenHomeSaga* home = nullptr;
};

TEST_F(SagaTest, TheRangeHoldsFortyLevelsAheadAndUpToFortyBehind) {
    struct Case {
        int level;
        size_t count;
        int highest;
        int lowest;
    };
    // Forty levels lie ahead of the current one, which itself counts among the forty at or below
    // it. Level 100 gives 140 down to 61, 80 stops; level 1 has nothing below it, so it gives 41
    // down to 1.
    for (const Case& c :
         {Case{1, 41, 41, 1}, Case{39, 79, 79, 1}, Case{40, 80, 80, 1}, Case{100, 80, 140, 61}}) {
        Profile().level = c.level;
        // Called directly after changing the profile, so the range is tested without showing the
        // map.
        const std::vector<int> data = saga()->DataCreate();
        // Asserted rather than expected, since front() and back() below need a list that is not
        // empty.
        ASSERT_EQ(c.count, data.size()) << "level " << c.level;
        EXPECT_EQ(c.highest, data.front()) << "level " << c.level;
        EXPECT_EQ(c.lowest, data.back()) << "level " << c.level;
        // Starts at 1 because each entry is compared with the one before it.
        for (size_t i = 1; i < data.size(); ++i)
            EXPECT_EQ(data[i - 1] - 1, data[i]) << "highest first, no gaps";
    }
}

TEST_F(SagaTest, EachStopShowsItsKindByTheFeatures) {
    struct Case {
        bool pedestrian;
        bool trafficLight;
        int level;
        GameMode kind;
        const char* name;
    };
    // Rows come in pairs that differ in one thing, a feature flag or the level, so a failure
    // points to the rule that broke. Level 13 is the first with pedestrians and level 34 the first
    // with traffic lights.
    const Case cases[] = {
        {true, true, 13, GameMode::Pedestrian, "Walkers"},
        {false, true, 13, GameMode::None, ""},
        {true, true, 8, GameMode::None, ""}, // below 13 no pedestrians
        {true, true, 34, GameMode::TrafficLight, "Lights"},
        {true, false, 34, GameMode::None, ""},
        {true, true, 29, GameMode::None, ""}, // below 34 no traffic lights
        {true, true, 38, GameMode::Pedestrian, "Walkers"},
        {true, true, 39, GameMode::TrafficLight, "Lights"},
        {true, true, 35, GameMode::DriveOut, "Roundabout"}, // a drive-out level before either
        {false, false, 1, GameMode::DriveOut, "Roundabout"},
    };
    for (const Case& c : cases) {
        // The flags are set before the cell is filled, because the kind is worked out from them
        // when the level is set.
        GameState().isHavePedestrian = c.pedestrian;
        GameState().isHaveTrafficLight = c.trafficLight;
        const ItemSaga* cell = Cell(c.level);
        EXPECT_EQ(c.kind, cell->kind()) << "level " << c.level;
        // A plain stop must hide the mode picture as well as leave its text empty.
        EXPECT_EQ(c.kind != GameMode::None, On(cell->modeImg.Get())) << "level " << c.level;
        EXPECT_EQ(c.name, cell->txtMode->text()) << "level " << c.level;
    }
}

TEST_F(SagaTest, StopsAroundTheCurrentOneShowDoneCurrentAndAheadWithTheirMilestones) {
    struct Case {
        int level;
        bool isHaveAnim;
        bool current;
        bool locked;
        const char* reward; // empty: no reward badge
    };
    // The player is on level 20; during the win animation level 19 still shows as current.
    const Case cases[] = {
        {17, false, false, false, "x100"}, {19, false, false, false, ""}, {20, false, true, true, ""},
        {21, false, false, true, ""},      {27, false, false, true, ""},  {19, true, true, true, ""},
        {20, true, false, true, ""},       {18, true, false, false, ""},  {7, false, false, false, "x1"},
    };
    for (const Case& c : cases) {
        // The same level can look different with the win flag: level 20 is current without it, but
        // only locked with it, while 19 takes over as current.
        const ItemSaga* cell = Cell(c.level, c.isHaveAnim);
        const std::string label =
            "level " + std::to_string(c.level) + (c.isHaveAnim ? " before the win" : "");
        EXPECT_EQ(std::to_string(c.level), cell->txtLevel->text()) << label;
        EXPECT_EQ(c.current, On(cell->currentObj.Get())) << label;
        // The frame and the current marker take turns, so exactly one of them shows on each stop.
        EXPECT_EQ(!c.current, On(cell->frameImg.Get())) << label;
        // The current level counts as locked too, because it is not finished yet; only levels
        // below it are open.
        EXPECT_EQ(c.locked, cell->isLock()) << label;
        // The number and the lines share one colour that follows the lock, so a stop never shows a
        // mix of the two.
        const engine::Color colour = c.locked ? cell->lockColor : cell->completeColor;
        EXPECT_EQ(colour, cell->txtLevel->color()) << label;
        for (const auto& line : cell->lstLines)
            EXPECT_EQ(colour, line->color()) << label;
        // 7, 17, 27 ... are milestones; 27 has no listed reward here, so its badge shows without an amount.
        const bool milestone = (c.level - 7) % 10 == 0;
        EXPECT_EQ(milestone, On(cell->rewardObj.Get())) << label;
        // An empty string skips the amount, since level 27 shows a badge but has no amount to
        // compare.
        if (*c.reward) {
            EXPECT_EQ(c.reward, cell->txtReward->text()) << label;
        }
        EXPECT_FALSE(On(cell->completeObj.Get())) << label;
        EXPECT_FALSE(On(cell->cautionObj.Get())) << label;
    }
}

TEST_F(SagaTest, EachMilestoneRewardIsDrawnAsItsKind) {
    // The screens name the reward's sprite; the stop paints the kind the configuration gives that name.
    Zarvo::GameConfig* config = Zarvo::_BaseBehaviour::Config();
    // Ties each sprite name to its reward kind, the link by which a stop can tell from a name what
    // to paint.
    config->rewardSprites = {{Zarvo::RewardType::Gold, "gold"},
                             {Zarvo::RewardType::Hint, "hint"},
                             {Zarvo::RewardType::Helicopter, "helicopter"}};
    // Added behind the two milestones from Configure, so all three kinds can be seen side by side.
    config->milestoneConfig.datas.push_back({{Zarvo::RewardType::Helicopter, 2}, 27});
    struct Case {
        int level;
        engine::Color colour;
        const char* glyph;
    };
    namespace Palette = Zarvo::App::UiKit::Palette;
    const Case cases[] = {{7, Palette::GREEN, "?"}, {17, Palette::GOLD, ""}, {27, Palette::BLUE, "\u2708"}};
    // All the cells are made first and kept, so a single frame serves every one of them.
    std::vector<const ItemSaga*> cells;
    for (const Case& c : cases)
        cells.push_back(Cell(c.level));
    // The icons are checked only after a frame has run, not straight after the cells are filled.
    Frames(1);
    for (size_t i = 0; i < cells.size(); ++i) {
        const engine::UI::Image* icon = cells[i]->rewardImg.Get();
        EXPECT_EQ(cases[i].colour, icon->color()) << "level " << cases[i].level;
        // The icon needs a child called "Glyph"; the lookup is not checked, so renaming it in the
        // layout would crash this test.
        const auto* glyph = icon->transform()->Find("Glyph")->gameObject()->GetComponent<engine::UI::Text>();
        EXPECT_EQ(cases[i].glyph, glyph->text()) << "level " << cases[i].level;
    }
}

TEST_F(SagaTest, ShowingTheMapCentresTheNextLevelOnRecycledCells) {
    ui->ShowScreen(home);
    Frames(10);
    // Level 20 gives 40 stops ahead and 20 from itself down to level 1, 60 in all.
    EXPECT_EQ(60u, saga()->Data.size());
    EXPECT_EQ(20, CentredLevel());
    // The two halves ask for the middle of the stop at the middle of the view, a stricter check
    // than the level alone, which would accept an offset of up to half a stop.
    EXPECT_FLOAT_EQ(list()->ScrollPositionOf(saga()->IndexOf(20), 0.5f, 0.5f), list()->ScrollPosition());
    // A stop out of view has no cell, so the pointer is tested before it is used.
    ASSERT_NE(nullptr, saga()->CellOf(20));
    EXPECT_TRUE(On(saga()->CellOf(20)->currentObj.Get()));
    EXPECT_TRUE(saga()->raycastImage->raycastTarget);
    // 60 stops, only those in view have objects.
    EXPECT_LE(list()->CellObjectCount(), static_cast<int>(list()->ViewSize() / Zarvo::Saga::CELL_SIZE) + 2);
}

TEST_F(SagaTest, AfterAWinTheCarDrivesFromTheLevelWonToTheNextAndTheMapEndsOnIt) {
    // Has to be set before the screen is shown, because showing it reads the flag and clears it.
    home->isAnimNextLevel = true; // the win screen's Next
    ui->ShowScreen(home);
    EXPECT_FALSE(home->isAnimNextLevel) << "used by this show";
    // True at once, before any frame has run, so drags are already blocked during the wait before
    // the drive.
    EXPECT_TRUE(saga()->isMoving());
    EXPECT_FALSE(saga()->raycastImage->raycastTarget) << "no drags while the car drives";
    Frames(15); // past the end of the frame and 0.05 s, within the 0.2 s before the drive
    EXPECT_EQ(19, CentredLevel()) << "the level just won in the middle";
    // Both cells are held through the whole drive and checked again at its end, so the list must
    // not hand them to other levels in between.
    ItemSaga* won = saga()->CellOf(19);
    ItemSaga* next = saga()->CellOf(20);
    ASSERT_TRUE(won && next);
    EXPECT_TRUE(On(won->currentObj.Get())) << "the map first shows the state before the win";
    EXPECT_FALSE(On(next->currentObj.Get()));
    // A copy of where the car stands in its own cell, used both to measure the drive and to check
    // that the car returns.
    const glm::vec3 rest = won->car->transform()->localPosition();
    // In the map's own units, where the car drives.
    const float rise =
        won->car->transform()->parent()->InverseTransformPoint(next->car->transform()->position()).y - rest.y;
    // Measured between the two cars, so it proves the distance the car must cover whatever the
    // offset of a car within its cell.
    EXPECT_NEAR(Zarvo::Saga::CELL_SIZE, rise, 1e-3f) << "the next level lies one stop above";

    Frames(35); // part of the drive
    const float driven = won->car->transform()->localPosition().y - rest.y;
    // Strictly between the start and the goal, which shows a gradual drive and not a jump.
    EXPECT_GT(driven, 0.0f);
    EXPECT_LT(driven, rise);
    EXPECT_TRUE(saga()->isMoving());
    EXPECT_TRUE(list()->IsTweening()) << "the map follows the car";

    // Enough frames for the rest of the drive and for the map to settle behind it.
    Frames(60);
    EXPECT_FALSE(saga()->isMoving());
    EXPECT_FALSE(saga()->isHaveAnim);
    EXPECT_TRUE(saga()->raycastImage->raycastTarget);
    EXPECT_EQ(20, CentredLevel()) << "the drive ends with the next level in the middle";
    EXPECT_TRUE(On(next->currentObj.Get())) << "the car now waits at the next level";
    EXPECT_FALSE(On(won->currentObj.Get()));
    EXPECT_FALSE(won->isLock());
    // It was the won level's own car that moved, so it must be put back; a recycled cell would
    // otherwise show its car one stop too high.
    EXPECT_EQ(rest, won->car->transform()->localPosition()) << "the marker is back in its own cell";

    // A later show without a win only centres the next level.
    ui->HideAllScreens();
    ui->ShowScreen(home);
    // Checked before any frame runs: the flag was used up by the first show, so this one must not
    // start a drive.
    EXPECT_FALSE(saga()->isMoving());
    Frames(10);
    EXPECT_EQ(20, CentredLevel());
}

TEST_F(SagaTest, TheFirstLevelHasNoStopToDriveFrom) {
    // The drive starts from the level below the current one, and below level 1 there is none, so
    // the win flag must not start anything.
    Profile().level = 1;
    home->isAnimNextLevel = true;
    ui->ShowScreen(home);
    Frames(20);
    EXPECT_FALSE(saga()->isMoving());
    // Drags must work again even though no drive took place, or the map would stay stuck.
    EXPECT_TRUE(saga()->raycastImage->raycastTarget);
    ASSERT_NE(nullptr, saga()->CellOf(1));
    EXPECT_TRUE(On(saga()->CellOf(1)->currentObj.Get()));
}

TEST_F(SagaTest, TheHomeScreenFillsTheGiftBoxAndHidesFeaturesThatAreNotThere) {
    Profile().progressRewardEndgame = 40;
    // These features are switched on in the game state on purpose, so the buttons below can be
    // hidden only because what they would open is missing.
    GameState().isHaveShop = true;
    GameState().isHaveSetting = true;
    GameState().isHaveLevelRace = true;
    GameState().isHaveDailyReward = true;
    ui->ShowScreen(home);
    // The progress is a percentage: 40 fills 0.4 of the box.
    EXPECT_FLOAT_EQ(0.4f, home->boxImg->fillAmount());
    EXPECT_EQ("Level 20", home->txtLevel->text());
    EXPECT_TRUE(On(home->btnPlay.Get()));
    // The list holds component pointers of different button types, so one loop can check them all
    // and name the one that fails.
    for (const engine::Component* entry : std::initializer_list<const engine::Component*>{
             home->btnShop.Get(), home->btnSetting.Get(), home->btnSpin.Get(), home->btnChallenge.Get()})
        EXPECT_FALSE(On(entry)) << entry->gameObject()->name() << ": its feature is not in the game";
    EXPECT_FALSE(On(home->raceGroup.Get()));
    EXPECT_FALSE(On(home->btnDailyReward.Get()));

    recorder->events.clear();
    // Invokes the button's event directly, without the event system, so only the handler is
    // tested: it starts one game and hides the home screen.
    home->btnPlay->onClick.Invoke();
    EXPECT_EQ(1, recorder->Count("GamePlay.NEW_GAME"));
    EXPECT_FALSE(home->IsShow());
}

} // namespace
} // namespace uitest
