/*
 * Fit does all the measuring: it stores the window size and the centred view rectangle, and the
 * other methods only read those two. The point mappings shift by the rectangle's corner and flip y
 * but never scale, so screen points are in view pixels, not design units. Bars returns what the
 * rectangle leaves uncovered.
 */
#include "app/WindowView.h"

#include <algorithm>
#include <cmath>

#include "app/WindowSize.h"

namespace Zarvo::App {

WindowView WindowView::Fit(int windowWidth, int windowHeight) {
    WindowView view;
    view.m_Window = {windowWidth, windowHeight};
    // The window size is kept but the rectangle stays empty, so ToScreen returns nothing and Bars
    // returns 0. Past this line both sizes are at least 1, which the clamps below need for a valid
    // range.
    if (windowWidth <= 0 || windowHeight <= 0) return view;
    const double scale = std::min(static_cast<double>(windowWidth) / DESIGN_WINDOW.x,
                                  static_cast<double>(windowHeight) / DESIGN_WINDOW.y);
    const int width = std::clamp(static_cast<int>(std::lround(DESIGN_WINDOW.x * scale)), 1, windowWidth);
    const int height = std::clamp(static_cast<int>(std::lround(DESIGN_WINDOW.y * scale)), 1, windowHeight);
    // An odd leftover pixel goes to the right or bottom: a 1081 x 960 window gives a 540 wide view
    // at x 270, with bars of 270 and 271.
    view.m_Rect = {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
    return view;
}

bool WindowView::fillsWindow() const {
    return m_Rect.x == 0 && m_Rect.y == 0 && m_Rect.w == m_Window.x && m_Rect.h == m_Window.y;
}

std::optional<glm::vec2> WindowView::ToScreen(glm::vec2 windowPoint) const {
    // The right and bottom edges are excluded, so an empty rectangle contains no point.
    if (windowPoint.x < static_cast<float>(m_Rect.x) || windowPoint.y < static_cast<float>(m_Rect.y) ||
        windowPoint.x >= static_cast<float>(m_Rect.x + m_Rect.w) ||
        windowPoint.y >= static_cast<float>(m_Rect.y + m_Rect.h))
        return std::nullopt;
    return ToScreenAnywhere(windowPoint);
}

glm::vec2 WindowView::ToScreenAnywhere(glm::vec2 windowPoint) const {
    // With a 960 high view at y 0, window y 0 becomes 960 and window y 960 becomes 0.
    return {windowPoint.x - static_cast<float>(m_Rect.x),
            static_cast<float>(m_Rect.y + m_Rect.h) - windowPoint.y};
}

glm::vec2 WindowView::ToWindow(glm::vec2 screenPoint) const {
    return {screenPoint.x + static_cast<float>(m_Rect.x),
            static_cast<float>(m_Rect.y + m_Rect.h) - screenPoint.y};
}

int WindowView::Bars(SDL_Rect (&bars)[2]) const {
    int count = 0;
    const auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) bars[count++] = {x, y, w, h};
    };
    if (empty()) return 0;
    // Fit fills at least one axis, so bars lie on one axis only and add runs at most twice, within
    // the array.
    if (m_Rect.w < m_Window.x) {
        add(0, 0, m_Rect.x, m_Window.y);
        add(m_Rect.x + m_Rect.w, 0, m_Window.x - m_Rect.x - m_Rect.w, m_Window.y);
    } else {
        add(0, 0, m_Window.x, m_Rect.y);
        add(0, m_Rect.y + m_Rect.h, m_Window.x, m_Window.y - m_Rect.y - m_Rect.h);
    }
    return count;
}

} // namespace Zarvo::App
