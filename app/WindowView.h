#pragma once
// Where the game shows in a window of any shape: the 540 x 960 design scaled by the window's smaller
// axis (against the design) and centred, so every screen and the whole board stay inside. What is left
// beside it (or above and below it) is a bar of one plain colour that takes no pointer.
//
//   Fit(w, h)          the view in a window of w x h pixels
//   ToScreen(p)        a window point (top-left origin) as a point of the game's screen (the view's pixels,
//                      bottom-left origin); nothing in a bar
//   ToScreenAnywhere   the same mapping for any point: a drag or a lift that has left the view
//   ToWindow(p)        back from the game's screen to the window
#include <optional>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace Zarvo::App {

class WindowView {
public:
    static constexpr SDL_Color BAR_COLOUR{18, 22, 34, 255};

    static WindowView Fit(int windowWidth, int windowHeight);

    // In window pixels; empty for an unusable window size.
    const SDL_Rect& rect() const { return m_Rect; }
    bool empty() const { return m_Rect.w <= 0 || m_Rect.h <= 0; }
    // No bars: the view is the whole window.
    bool fillsWindow() const;

    std::optional<glm::vec2> ToScreen(glm::vec2 windowPoint) const;
    glm::vec2 ToScreenAnywhere(glm::vec2 windowPoint) const;
    glm::vec2 ToWindow(glm::vec2 screenPoint) const;

    // The bars, as up to two rectangles in window pixels; returns how many.
    int Bars(SDL_Rect (&bars)[2]) const;

private:
    SDL_Rect m_Rect{0, 0, 0, 0};
    glm::ivec2 m_Window{0, 0};
};

} // namespace Zarvo::App
