#pragma once
// A vertical list of any length that keeps cell objects only for the rows in view. It sits beside a
// ScrollRect (vertical) on the viewport's object; its data source says how many rows there are, how tall
// each is, and fills a cell for a row. Cells leaving the view are switched off and handed out again to
// the data source, by the template they were made from.
//
//   SetDataSource(source)       the rows' owner; the list loads at once (ReloadData(0))
//   ReloadData(position)        rows asked again; position 0 puts the first row at the top, 1 the last
//                               at the bottom
//   GetCellView(template)       for the data source's GetCellView: a recycled cell of that template, or
//                               a new one built from it (engine::Templates)
//   JumpToDataIndex(index, scrollerOffset, cellOffset, ...)
//                               the point cellOffset (0 top, 1 bottom) down that row's cell is put the
//                               point scrollerOffset down the view (0.5 and 0.5: the row centred), kept
//                               inside the list's ends; at once, or eased over tweenTime seconds
//   GetCellViewAtDataIndex(i)   the cell showing row i, or null when it is not in view
//   RefreshActiveCellViews()    RefreshCellView on every cell in view
//
// Rows run from the content's top down; spacing lies between rows, padding above the first and below
// the last. Scroll position is the distance from the content's top to the view's top, in canvas units.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ease.h"
#include "engine/Handle.h"

namespace engine::UI {

class RecyclingListView;
class RectTransform;
class ScrollRect;

// The root component of a cell template.
class ListViewCell : public Behaviour {
public:
    int dataIndex = -1; // the row shown, -1 while recycled
    int cellIndex = -1; // the place among the cells in view, top first

    // The row shown is to be drawn again (RefreshActiveCellViews).
    virtual void RefreshCellView() {}

private:
    friend class RecyclingListView;
    std::string m_TemplatePath;
};

class IListViewDataSource {
public:
    virtual ~IListViewDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView* view) = 0;
    virtual float GetCellViewSize(RecyclingListView* view, int dataIndex) = 0;
    virtual ListViewCell* GetCellView(RecyclingListView* view, int dataIndex, int cellIndex) = 0;
};

class RecyclingListView : public Behaviour {
public:
    float spacing = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

    ScrollRect* scrollRect() const;
    RectTransform* content() const;

    // source must outlive the list or be a component (checked through its handle before each use).
    void SetDataSource(IListViewDataSource* source);
    IListViewDataSource* dataSource() const;

    void ReloadData(float scrollPositionFactor = 0.0f);
    ListViewCell* GetCellView(const std::string& templatePath);

    float ScrollPosition() const;
    void SetScrollPosition(float position);
    // How far the list scrolls: content height minus view height, never below 0.
    float ScrollSize() const;
    float ViewSize() const;
    // The scroll position that JumpToDataIndex would reach (clamped to the list's ends).
    float ScrollPositionOf(int dataIndex, float scrollerOffset, float cellOffset) const;

    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f,
                         float tweenTime = 0.0f, Ease ease = Ease::Linear,
                         std::function<void()> jumpComplete = {});
    bool IsTweening() const { return m_Tweening; }

    int NumberOfCells() const { return static_cast<int>(m_Sizes.size()); }
    ListViewCell* GetCellViewAtDataIndex(int dataIndex) const;
    // Cells in view, top first.
    std::vector<ListViewCell*> ActiveCellViews() const;
    // Cells made so far, in view or recycled.
    int CellObjectCount() const;
    void RefreshActiveCellViews();

    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Recycles every cell in view.
    void RecycleAll();
    void Recycle(ListViewCell* cell);
    // Makes the cells in view match the scroll position.
    void RefreshVisible();
    void UpdateContentSize();
    float Offset(int dataIndex) const { return m_Offsets[static_cast<size_t>(dataIndex)]; }

    IListViewDataSource* m_Source = nullptr;
    Handle<Component> m_SourceComponent; // when the source is a component, to see it gone
    bool m_SourceIsComponent = false;
    std::vector<float> m_Sizes;
    std::vector<float> m_Offsets; // top of each row below the content's top
    float m_ContentSize = 0.0f;
    std::map<int, Handle<ListViewCell>> m_Active; // by row
    std::vector<Handle<ListViewCell>> m_Recycled; // switched off, ready to hand out
    std::vector<Handle<ListViewCell>> m_AllCells; // every cell made
    float m_LastPosition = -1.0f;
    float m_LastViewSize = -1.0f;
    bool m_Tweening = false;
    bool m_Filling = false; // inside RefreshVisible: cells asked for now are placed by it
};

} // namespace engine::UI
