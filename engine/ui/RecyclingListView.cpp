/*
 * Shows a long list through a small set of reused cells. ReloadData asks the source for row
 * heights and stores each row's top, then sets the scroll position, which leads to RefreshVisible.
 * That method finds the rows in view, recycles cells that left and asks the source for the missing
 * ones; the source in turn calls GetCellView here for a cell object. LateUpdate repeats the
 * refresh when the position or view size has changed, and JumpToDataIndex scrolls through the same
 * path.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::UI {

ScrollRect* RecyclingListView::scrollRect() const {
    return GetComponent<ScrollRect>();
}

RectTransform* RecyclingListView::content() const {
    const ScrollRect* scroll = scrollRect();
    return scroll ? scroll->content() : nullptr;
}

void RecyclingListView::SetDataSource(IListViewDataSource* source) {
    m_Source = source;
    // A source that is also a component can be destroyed before the list, so a handle watches it
    // and dataSource() returns null once it is gone.
    auto* component = dynamic_cast<Component*>(source);
    m_SourceIsComponent = component != nullptr;
    m_SourceComponent.Reset(component);
    ReloadData(0.0f);
}

IListViewDataSource* RecyclingListView::dataSource() const {
    if (m_SourceIsComponent && !m_SourceComponent) return nullptr;
    return m_Source;
}

float RecyclingListView::ViewSize() const {
    const ScrollRect* scroll = scrollRect();
    const RectTransform* view = scroll ? scroll->viewport() : nullptr;
    return view ? view->rect().height : 0.0f;
}

float RecyclingListView::ScrollSize() const {
    return std::max(0.0f, m_ContentSize - ViewSize());
}

float RecyclingListView::ScrollPosition() const {
    const RectTransform* c = content();
    // The content hangs by its top edge, so moving it up by y scrolls the list down by y. This
    // relies on the anchors and pivot set in UpdateContentSize.
    return c ? c->anchoredPosition().y : 0.0f;
}

void RecyclingListView::SetScrollPosition(float position) {
    RectTransform* c = content();
    if (!c) return;
    glm::vec2 p = c->anchoredPosition();
    p.y = std::clamp(position, 0.0f, ScrollSize());
    c->SetAnchoredPosition(p);
    RefreshVisible();
}

void RecyclingListView::UpdateContentSize() {
    RectTransform* c = content();
    if (!c) return;
    // The content hangs from the view's top across its width; its height is the rows'.
    c->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    c->SetPivot({0.5f, 1.0f});
    c->SetSizeDelta({0.0f, m_ContentSize});
}

void RecyclingListView::ReloadData(float scrollPositionFactor) {
    RecycleAll();
    m_Sizes.clear();
    m_Offsets.clear();
    IListViewDataSource* source = dataSource();
    const int count = source ? std::max(0, source->GetNumberOfCells(this)) : 0;
    float y = paddingTop;
    for (int i = 0; i < count; ++i) {
        // Negative heights count as 0, which keeps the offsets in ascending order as long as
        // spacing is not negative; the binary search in RefreshVisible needs that order.
        const float size = std::max(0.0f, source->GetCellViewSize(this, i));
        m_Offsets.push_back(y);
        m_Sizes.push_back(size);
        // With padding 5 at both ends, spacing 4 and rows of 20 and 30, the tops are 5 and 29 and
        // the content is 64 high.
        y += size + (i + 1 < count ? spacing : 0.0f);
    }
    m_ContentSize = y + paddingBottom;
    UpdateContentSize();
    if (ScrollRect* scroll = scrollRect()) scroll->StopMovement();
    // A clamped position is never -1, so LateUpdate will still refresh the rows if the call below
    // returns without doing so.
    m_LastPosition = -1.0f;
    SetScrollPosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
}

ListViewCell* RecyclingListView::GetCellView(const std::string& templatePath) {
    for (auto it = m_Recycled.begin(); it != m_Recycled.end(); ++it) {
        ListViewCell* cell = it->Get();
        // Handles whose cell has been destroyed are passed over. A cell found here is still
        // switched off; RefreshVisible switches it on after placing it.
        if (!cell || cell->m_TemplatePath != templatePath) continue;
        m_Recycled.erase(it);
        return cell;
    }
    RectTransform* c = content();
    GameObject* made = Templates::Instantiate(templatePath, c ? c->transform() : transform());
    ListViewCell* cell = made ? made->GetComponent<ListViewCell>() : nullptr;
    if (!cell) {
        Debug::LogError("RecyclingListView: template " + templatePath + " has no ListViewCell");
        // An instance without the cell component is of no use to the list, so it is destroyed
        // instead of being left under the content.
        if (made) made->scene().Destroy(made);
        return nullptr;
    }
    cell->m_TemplatePath = templatePath;
    m_AllCells.emplace_back(cell);
    return cell;
}

void RecyclingListView::Recycle(ListViewCell* cell) {
    // The indices are reset before the cell is switched off, so code run by the switch already
    // sees it as showing no row.
    cell->dataIndex = -1;
    cell->cellIndex = -1;
    cell->gameObject()->SetActive(false);
    m_Recycled.emplace_back(cell);
}

void RecyclingListView::RecycleAll() {
    // A copy: switching a cell off may run its own code.
    const auto active = m_Active;
    m_Active.clear();
    for (const auto& [index, handle] : active)
        if (ListViewCell* cell = handle.Get()) Recycle(cell);
}

void RecyclingListView::RefreshVisible() {
    // The source's GetCellView may scroll or reload the list; this stops such a call from starting
    // a second fill inside the first.
    if (m_Filling) return;
    const float position = ScrollPosition();
    const float view = ViewSize();
    m_LastPosition = position;
    m_LastViewSize = view;
    IListViewDataSource* source = dataSource();
    const int count = NumberOfCells();
    // Rows that reach into [position, position + view].
    int first = 0;
    int last = -1;
    if (source && count > 0 && view > 0.0f) {
        const auto from = std::upper_bound(m_Offsets.begin(), m_Offsets.end(), position);
        // The search gives the first row starting below the position, so the one before it is the
        // candidate. With tops 5 and 29, heights 20 and 30 and position 26, that is row 0; it ends
        // at 25, so the loop moves on to row 1.
        first = std::max(0, static_cast<int>(from - m_Offsets.begin()) - 1);
        while (first < count && Offset(first) + m_Sizes[static_cast<size_t>(first)] <= position)
            ++first;
        last = first - 1;
        while (last + 1 < count && Offset(last + 1) < position + view)
            ++last;
    }
    // Recycling comes before filling, so cells that just left can serve the rows that come in.
    // Without a source, rows or view height the range is 0 to -1, which recycles all cells and
    // skips the fill.
    for (auto it = m_Active.begin(); it != m_Active.end();) {
        ListViewCell* cell = it->second.Get();
        if (cell && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (cell) Recycle(cell);
        it = m_Active.erase(it);
    }
    m_Filling = true;
    for (int i = first; i <= last; ++i) {
        const auto found = m_Active.find(i);
        if (found != m_Active.end()) {
            found->second->cellIndex = i - first;
            continue;
        }
        ListViewCell* cell = source->GetCellView(this, i, i - first);
        // A row without a cell stays blank and is not entered in m_Active, so the next refresh
        // asks for it again.
        if (!cell) continue;
        cell->dataIndex = i;
        cell->cellIndex = i - first;
        RectTransform* rt = RectTransform::Of(cell->gameObject());
        rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetSizeDelta({0.0f, m_Sizes[static_cast<size_t>(i)]});
        rt->SetAnchoredPosition({0.0f, -Offset(i)});
        // Switched on last, so code that runs on activation finds the indices, size and position
        // set.
        cell->gameObject()->SetActive(true);
        m_Active[i] = Handle<ListViewCell>(cell);
    }
    m_Filling = false;
}

float RecyclingListView::ScrollPositionOf(int dataIndex, float scrollerOffset, float cellOffset) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return ScrollPosition();
    // A row at 200 with height 40 in a view of 100, both offsets 0.5, gives 200 + 20 - 50 = 170.
    const float target = Offset(dataIndex) + cellOffset * m_Sizes[static_cast<size_t>(dataIndex)] -
                         scrollerOffset * ViewSize();
    return std::clamp(target, 0.0f, ScrollSize());
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                        float tweenTime, Ease ease, std::function<void()> jumpComplete) {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) {
        Debug::LogWarning("RecyclingListView: no row " + std::to_string(dataIndex) + " to jump to");
        // The callback runs for a bad index too, so a caller waiting on it is not left hanging.
        if (jumpComplete) jumpComplete();
        return;
    }
    const float target = ScrollPositionOf(dataIndex, scrollerOffset, cellOffset);
    if (ScrollRect* scroll = scrollRect()) scroll->StopMovement();
    // An earlier jump must stop first, or both would write the scroll position. The flag is
    // cleared here as well, since an immediate jump starts no tween that would clear it.
    Tweens::Kill(this);
    m_Tweening = false;
    if (tweenTime <= 0.0f) {
        SetScrollPosition(target);
        if (jumpComplete) jumpComplete();
        return;
    }
    m_Tweening = true;
    // The tween's functions hold a handle, not a bare pointer, so they do nothing to a list that
    // has been destroyed. The completion callback does not depend on the list and still runs.
    const Handle<RecyclingListView> self(this);
    Tweens::DoFloat([self] { return self ? self->ScrollPosition() : 0.0f; },
                    [self](float v) {
                        if (self) self->SetScrollPosition(v);
                    },
                    target, tweenTime)
        ->SetEase(ease)
        .SetTarget(this)
        .OnComplete([self, done = std::move(jumpComplete)] {
            if (self) self->m_Tweening = false;
            if (done) done();
        });
}

ListViewCell* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
    const auto it = m_Active.find(dataIndex);
    return it == m_Active.end() ? nullptr : it->second.Get();
}

std::vector<ListViewCell*> RecyclingListView::ActiveCellViews() const {
    std::vector<ListViewCell*> cells;
    for (const auto& [index, handle] : m_Active)
        if (ListViewCell* cell = handle.Get()) cells.push_back(cell);
    return cells;
}

int RecyclingListView::CellObjectCount() const {
    return static_cast<int>(
        std::count_if(m_AllCells.begin(), m_AllCells.end(),
                      [](const Handle<ListViewCell>& h) { return static_cast<bool>(h); }));
}

void RecyclingListView::RefreshActiveCellViews() {
    // Loops over the returned copy, so a cell's refresh code may change m_Active without upsetting
    // the loop.
    for (ListViewCell* cell : ActiveCellViews())
        cell->RefreshCellView();
}

void RecyclingListView::LateUpdate() {
    // The scroll view moved the content in its update (a drag, the wheel, a glide): follow it.
    if (ScrollPosition() != m_LastPosition || ViewSize() != m_LastViewSize) RefreshVisible();
}

void RecyclingListView::OnDestroy() {
    // Only the handles are dropped; the cell objects are not destroyed here.
    m_Active.clear();
    m_Recycled.clear();
}

} // namespace engine::UI
