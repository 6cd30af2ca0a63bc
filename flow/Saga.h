#pragma once
// The saga level map: up to 80 stops around the level to play next, highest at the top, on a recycling
// list view and its scroll view (both on this object). After a win routed home it first shows the stop
// just won as current, then drives the car marker to the next stop while the map follows it; otherwise it
// centres the next stop.
//
//   Init(animNextLevel)        the range anew, the list reloaded, then the move animation or the scroll
//   DataCreate()               L + 40 down to L - 39 (never below 1), L = the level to play next
//   GetCellView(...)           a recycled ItemSaga filled for its level
#include <string>
#include <vector>

#include "core/data/AssetIds.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/RecyclingListView.h"

namespace engine::UI {
class Image;
class ScrollRect;
} // namespace engine::UI

namespace Zarvo {

class ItemSaga;

class Saga : public _BaseBehaviour, public engine::UI::IListViewDataSource {
public:
    static constexpr int LEVELS_AHEAD = 40;  // stops above the next level
    static constexpr int LEVELS_BEHIND = 39; // stops below it, the next level not counted
    static constexpr float CELL_SIZE = 425.0f;
    static constexpr float MOVE_TIME = 1.0f; // the car marker's drive to the next stop
    static constexpr float SCROLL_LAST_TIME = 2.0f;

    // Editor fields.
    TemplateId itemSaga; // the cell template
    std::vector<int> Data;
    int prevIndex = 1;
    engine::Handle<engine::UI::Image> raycastImage;
    bool isHaveAnim = false;

    engine::UI::RecyclingListView* scroller() const;
    engine::UI::ScrollRect* scrollRect() const;

    void Init(bool animNextLevel);
    std::vector<int> DataCreate() const;
    void LoadData();

    int GetNumberOfCells(engine::UI::RecyclingListView* view) override;
    float GetCellViewSize(engine::UI::RecyclingListView* view, int dataIndex) override;
    engine::UI::ListViewCell* GetCellView(engine::UI::RecyclingListView* view, int dataIndex,
                                          int cellIndex) override;

    engine::Routine PlayAnimMoveToNextLevel();
    engine::Routine ScrollToCurrent();
    engine::Routine ScrollToLast();
    void ResetCellView();
    void Test();

    // The place of a level in Data, -1 when it is not in the range.
    int IndexOf(int level) const;
    // The cell in view showing that level, or null.
    ItemSaga* CellOf(int level) const;
    // The move animation runs (from its start to the marker arriving).
    bool isMoving() const { return m_IsMoving; }

private:
    void SetRaycast(bool isOn);
    void FinishMove(int current);
    bool m_IsMoving = false;
};

} // namespace Zarvo
