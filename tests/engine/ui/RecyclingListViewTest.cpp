/*
 * Scrolls a list of forty rows and checks which rows have cells, where jumps and the wheel land,
 * and what a reload leaves behind. The fixture registers a row template, builds a 300-high masked
 * scroll view and hands its own data source to the list. The list asks that source for sizes and
 * cells, and the source stamps the row index on each cell it gets. Tests then move the list and
 * read the indices back from the active cells, so the template and source must be in place before
 * the list needs its first cell.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine::UI;

// Remembers which row it was last filled for and how often it was refreshed. The -1 marks a cell
// that no row has filled yet.
class RowCell : public ListViewCell {
public:
    int shown = -1;
    int refreshes = 0;
    void RefreshCellView() override { ++refreshes; }
};

// Rows of 100 units, row 3 of 250, in a view 300 high.
class Rows : public IListViewDataSource {
public:
    int count = 40;
    int GetNumberOfCells(RecyclingListView*) override { return count; }
    // Row 3 breaks the even spacing, so offsets can't be had by multiplying: rows 0 to 3 start at
    // 0, 100, 200 and 300, row 4 at 550, and a later row i at 100 * i + 150.
    float GetCellViewSize(RecyclingListView*, int dataIndex) override {
        return dataIndex == 3 ? 250.0f : 100.0f;
    }
    ListViewCell* GetCellView(RecyclingListView* view, int dataIndex, int) override {
        // The cast relies on the "Test/Row" template adding a RowCell. A null from the view is
        // passed back as null.
        auto* cell = static_cast<RowCell*>(view->GetCellView("Test/Row"));
        if (cell) cell->shown = dataIndex;
        ++filled;
        return cell;
    }
    int filled = 0;
};

class RecyclingListViewTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Templates are registered globally, not per scene, so TearDown clears them again.
        engine::Templates::Register("Test/Row", [](engine::Scene& s) {
            engine::GameObject* go = s.CreateGameObject("Row");
            RectTransform::Of(go);
            go->AddComponent<Image>();
            go->AddComponent<RowCell>();
            return go;
        });
        engine::GameObject* view = Box("List", {0, 0}, {300, 300});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // With inertia on, the content could coast on after an input, and the exact positions
        // expected below would not hold.
        scroll->inertia = false;
        scroll->SetContent(RectTransform::Of(Box("Content", {0, 0}, {0, 0}, view)));
        list = view->AddComponent<RecyclingListView>();
        // The list is given the address of a fixture member, which is still alive when TearDown
        // takes the scene down.
        list->SetDataSource(&rows);
    }
    void TearDown() override {
        engine::Templates::Clear();
        UIFixture::TearDown();
    }
    // Row indices in the order of the active cells. The tests compare whole vectors, so they also
    // require that order to run from the top row down.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (ListViewCell* cell : list->ActiveCellViews())
            out.push_back(static_cast<RowCell*>(cell)->shown);
        return out;
    }
    ScrollRect* scroll = nullptr;
    RecyclingListView* list = nullptr;
    Rows rows;
};

TEST_F(RecyclingListViewTest, KeepsCellsOnlyForTheRowsInView) {
    // 39 rows of 100 and one of 250: the content is 4150 high, the view 300.
    EXPECT_FLOAT_EQ(3850.0f, list->ScrollSize());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Shown());

    struct Case {
        // Expected rows are those overlapping position to position + 300. At 50 the view ends at
        // 350, inside row 3 (300 to 550), so four rows show. At 550 row 3 has just ended and row 7
        // would begin at 850, the view's lower edge, so neither counts. 9999 is cut to 3850, where
        // row 37 starts.
        float position;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {50.0f, {0, 1, 2, 3}},   // a row cut at each end
        {300.0f, {3, 4}},        // the tall row fills most of the view
        {550.0f, {4, 5, 6}},     // it has just left
        {9999.0f, {37, 38, 39}}, // clamped to the end
    };
    for (const Case& c : cases) {
        // No frame runs between the move and the reads, so the cells have to be right as soon as
        // the call returns.
        list->SetScrollPosition(c.position);
        EXPECT_EQ(c.rows, Shown()) << "at " << c.position;
        for (ListViewCell* cell : list->ActiveCellViews())
            EXPECT_EQ(cell, list->GetCellViewAtDataIndex(cell->dataIndex));
    }
    // Scrolling the whole way made no more cells than ever were in view at once.
    EXPECT_LE(list->CellObjectCount(), 4);
    EXPECT_EQ(nullptr, list->GetCellViewAtDataIndex(0));
}

TEST_F(RecyclingListViewTest, JumpsPutThePointOfTheRowAtThePointOfTheView) {
    // The target is row start + 0.5 * 100 - 0.5 * 300. For row 0 the same sum gives -100, which is
    // cut to 0.
    list->JumpToDataIndex(10, 0.5f, 0.5f);
    // Row 10 starts at 1150 (nine rows of 100 and the tall one), its middle at 1200, the view's at 150.
    EXPECT_FLOAT_EQ(1050.0f, list->ScrollPosition());
    RowCell* cell = static_cast<RowCell*>(list->GetCellViewAtDataIndex(10));
    ASSERT_NE(nullptr, cell);
    // The cell's position is its top edge: a centred row spans screen y 430 to 530, and 530 - 50
    // is the view's centre at 480.
    EXPECT_NEAR(Screen({0, 0}).y, cell->transform()->position().y - 50.0f, 0.01f) << "centred in the view";

    list->JumpToDataIndex(0, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(0.0f, list->ScrollPosition()) << "kept inside the list's top";

    bool done = false;
    // Row 39 starts at 4050 but the list can scroll to 3850 at most, so the tween has to end at
    // the limit and still report completion.
    list->JumpToDataIndex(39, 0.0f, 0.0f, 2.0f, engine::Ease::InOutQuart, [&] { done = true; });
    EXPECT_TRUE(list->IsTweening());
    Frames(60);
    const float halfway = list->ScrollPosition();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, list->ScrollSize());
    Frames(61);
    EXPECT_TRUE(done);
    EXPECT_FALSE(list->IsTweening());
    EXPECT_FLOAT_EQ(list->ScrollSize(), list->ScrollPosition()) << "the last row cannot reach the view's top";
    EXPECT_EQ((std::vector<int>{37, 38, 39}), Shown());
}

TEST_F(RecyclingListViewTest, ReloadAsksTheRowsAgainAndRefreshReachesTheCellsInView) {
    // The view covers 500 to 800, so rows 3 to 6 are in view. Their count of exactly 1 also shows
    // that filling a cell does not refresh it.
    list->SetScrollPosition(500.0f);
    list->RefreshActiveCellViews();
    for (ListViewCell* cell : list->ActiveCellViews())
        EXPECT_EQ(1, static_cast<RowCell*>(cell)->refreshes);
    rows.count = 2;
    list->ReloadData(0.0f);
    EXPECT_EQ((std::vector<int>{0, 1}), Shown());
    EXPECT_FLOAT_EQ(0.0f, list->ScrollSize()) << "two rows fit the view";
    rows.count = 0;
    // An empty source must leave no active cell, even with a start argument of 1.
    list->ReloadData(1.0f);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(RecyclingListViewTest, TheWheelOverTheViewGlidesANotchAndTheCellsFollow) {
    engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, Screen({0, 0}), engine::PointerAction::Move);
    engine::Input::InjectScroll({0.0f, -2.0f}); // towards the player: further down the list
    std::vector<float> positions;
    for (int i = 0; i < 30; ++i) {
        Frame(1.0f / 60.0f);
        // One scroll is injected for thirty frames. The end position of exactly two notches holds
        // only if later frames don't count it again.
        engine::Input::BeginFrame();
        positions.push_back(list->ScrollPosition());
    }
    const float travel = 2.0f * scroll->scrollSensitivity;
    EXPECT_FLOAT_EQ(travel, positions.back());
    EXPECT_GT(positions.front(), 0.0f);
    EXPECT_LT(positions.front(), travel * 0.5f) << "a glide over several frames, not a jump";
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GE(positions[i], positions[i - 1]);
    // Row 1 is first in view for positions from 100 up to 200, so this also ties the default
    // sensitivity to that range.
    EXPECT_EQ(1, Shown().front()) << "the rows in view follow the wheel";

    // Away from the view the wheel leaves it alone.
    engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, Screen({0, 300}),
                                 engine::PointerAction::Move);
    // The pointer is at screen y 780 while the view covers 330 to 630. The sign is opposite to the
    // first scroll, so a list that heard it would move back up and fall below travel.
    engine::Input::InjectScroll({0.0f, 3.0f});
    Frames(30);
    EXPECT_FLOAT_EQ(travel, list->ScrollPosition());
}

} // namespace
} // namespace enginetest
