/*
 * Builds a descending window of level numbers around the player's level and hands it to the list
 * through the data source callbacks. Init refreshes that window, restarts the view and launches
 * one coroutine: a plain centring scroll or the drive from the previous stop. The drive turns
 * input off, and each of its exits goes through FinishMove, which turns input on again and clears
 * the animation flags. Positions come from IndexOf, so Data must stay in step with what the list
 * has loaded.
 */
#include "flow/Saga.h"

#include <algorithm>

#include "core/data/PlayerSecret.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "flow/ItemSaga.h"

namespace Zarvo {

engine::UI::RecyclingListView* Saga::scroller() const {
    return GetComponent<engine::UI::RecyclingListView>();
}

engine::UI::ScrollRect* Saga::scrollRect() const {
    return GetComponent<engine::UI::ScrollRect>();
}

// With level 50 the loops give 51 to 90 and then 50 down to 11, 80 entries. With level 5 the
// second loop ends at 1, leaving 45.
std::vector<int> Saga::DataCreate() const {
    const int next = PlayerData()->level;
    std::vector<int> levels;
    for (int l = next + 1; l <= next + LEVELS_AHEAD; ++l)
        levels.push_back(l);
    for (int l = next; l >= next - LEVELS_BEHIND && l > 0; --l)
        levels.push_back(l);
    // After the sort the level to play next sits at index 40 and the one before it at 41, so a
    // step forward in levels is a step back in index.
    std::sort(levels.begin(), levels.end(), std::greater<>());
    return levels;
}

void Saga::Init(bool animNextLevel) {
    // Data and isHaveAnim are set before the list is touched, because GetNumberOfCells and
    // GetCellView read them.
    Data = DataCreate();
    isHaveAnim = animNextLevel;
    engine::UI::RecyclingListView* list = scroller();
    if (!list) return;
    if (list->dataSource() == this)
        LoadData();
    else
        list->SetDataSource(this);
    // A stopped move never reaches its own FinishMove, so the flag is cleared here before the new
    // coroutine starts.
    StopAllCoroutines();
    m_IsMoving = false;
    StartCoroutine(animNextLevel ? PlayAnimMoveToNextLevel() : ScrollToCurrent());
}

void Saga::LoadData() {
    if (engine::UI::RecyclingListView* list = scroller()) list->ReloadData(0.0f);
}

int Saga::GetNumberOfCells(engine::UI::RecyclingListView*) {
    return static_cast<int>(Data.size());
}

float Saga::GetCellViewSize(engine::UI::RecyclingListView*, int) {
    return CELL_SIZE;
}

engine::UI::ListViewCell* Saga::GetCellView(engine::UI::RecyclingListView* view, int dataIndex, int) {
    auto* cell = dynamic_cast<ItemSaga*>(view->GetCellView(itemSaga));
    // An index outside Data leaves the cell unfilled. A template that is not an ItemSaga yields
    // null.
    if (cell && dataIndex >= 0 && dataIndex < static_cast<int>(Data.size()))
        cell->SetData(Data[static_cast<size_t>(dataIndex)], isHaveAnim);
    return cell;
}

int Saga::IndexOf(int level) const {
    const auto it = std::find(Data.begin(), Data.end(), level);
    return it == Data.end() ? -1 : static_cast<int>(it - Data.begin());
}

ItemSaga* Saga::CellOf(int level) const {
    const engine::UI::RecyclingListView* list = scroller();
    const int index = IndexOf(level);
    if (!list || index < 0) return nullptr;
    return dynamic_cast<ItemSaga*>(list->GetCellViewAtDataIndex(index));
}

void Saga::SetRaycast(bool isOn) {
    if (raycastImage) raycastImage->raycastTarget = isOn;
}

void Saga::ResetCellView() {
    if (engine::UI::RecyclingListView* list = scroller()) list->RefreshActiveCellViews();
}

void Saga::Test() {
    if (engine::UI::RecyclingListView* list = scroller()) list->SetScrollPosition(100.0f);
}

engine::Routine Saga::ScrollToCurrent() {
    co_await engine::WaitForEndOfFrame{};
    const int index = IndexOf(PlayerData()->level);
    co_await engine::WaitForSecondsRealtime{0.05f};
    if (engine::UI::RecyclingListView* list = scroller(); list && index >= 0)
        list->JumpToDataIndex(index, 0.5f, 0.5f);
    // Outside the if, so input comes back even when there is no list or the level is not in Data,
    // also after an interrupted drive had turned it off.
    SetRaycast(true);
}

engine::Routine Saga::ScrollToLast() {
    co_await engine::WaitForSecondsRealtime{0.2f};
    engine::UI::RecyclingListView* list = scroller();
    // Empty Data would make the target index -1. The last index is the lowest level in the window.
    if (!list || Data.empty()) co_return;
    list->JumpToDataIndex(static_cast<int>(Data.size()) - 1, 0.0f, 0.0f, SCROLL_LAST_TIME,
                          engine::Ease::InOutQuart);
}

// Redraws both stops without animation. Clearing isHaveAnim makes cells recycled later show their
// settled state too.
void Saga::FinishMove(int current) {
    if (ItemSaga* previous = CellOf(current - 1)) previous->SetData(current - 1, false);
    if (ItemSaga* next = CellOf(current)) next->SetData(current, false);
    SetRaycast(true);
    isHaveAnim = false;
    m_IsMoving = false;
}

engine::Routine Saga::PlayAnimMoveToNextLevel() {
    m_IsMoving = true;
    SetRaycast(false);
    co_await engine::WaitForEndOfFrame{};
    const int current = PlayerData()->level;
    const int currentIndex = IndexOf(current);
    // At level 1 this looks for level 0, which is never in Data, and gets -1.
    const int previousIndex = IndexOf(current - 1);
    co_await engine::WaitForSecondsRealtime{0.05f};
    engine::UI::RecyclingListView* list = scroller();
    // The first level has no stop before it: the map only shows it.
    if (!list || currentIndex < 0 || previousIndex < 0) {
        if (list && currentIndex >= 0) list->JumpToDataIndex(currentIndex, 0.5f, 0.5f);
        FinishMove(current);
        co_return;
    }
    list->JumpToDataIndex(previousIndex, 0.5f, 0.5f);
    // CellOf finds only cells the list has in view, so the jump to the previous stop gets time to
    // take effect first.
    co_await engine::WaitForSecondsRealtime{0.2f};

    ItemSaga* previous = CellOf(current - 1);
    ItemSaga* next = CellOf(current);
    if (!previous || !next || !previous->car || !next->car) {
        FinishMove(current);
        co_return;
    }
    // Drawn over the other stops, so the car stays in sight on the road of the next one.
    previous->transform()->SetAsLastSibling();
    engine::Transform* marker = previous->car->transform();
    const glm::vec3 home = marker->localPosition();
    // The drive is in the map's own space, so the map can follow the car and end on the next level.
    const engine::Transform* parent = marker->parent();
    // DoLocalMove works in the marker's parent space, so the target's world position is converted
    // into it.
    const glm::vec3 end = parent ? parent->InverseTransformPoint(next->car->transform()->position())
                                 : next->car->transform()->position();
    // The tween outlives this coroutine, and the map or the cell may be destroyed meanwhile. The
    // handles then test false and the callback skips them.
    const engine::Handle<Saga> self(this);
    const engine::Handle<engine::Transform> markerHandle(marker);
    engine::Tweens::DoLocalMove(marker, end, MOVE_TIME)->OnComplete([self, markerHandle, home, current] {
        // The marker goes back into its own cell, which now shows the stop as done.
        if (markerHandle) markerHandle->SetLocalPosition(home);
        if (self) self->FinishMove(current);
    });
    // The same duration as the marker's tween, so the map and the car arrive together.
    list->JumpToDataIndex(currentIndex, 0.5f, 0.5f, MOVE_TIME, engine::Ease::InOutQuad);
}

} // namespace Zarvo
