#pragma once
// The size the window opens at: the game's 540 x 960 design, shrunk with its 9:16 shape until it fits the
// screen's usable area with room left for the window's frame.
#include <algorithm>

#include <glm/vec2.hpp>

namespace Zarvo::App {

inline constexpr glm::ivec2 DESIGN_WINDOW{540, 960};
// Title bar and borders the window manager adds around the client area.
inline constexpr int WINDOW_FRAME_ROOM = 64;
inline constexpr int SMALLEST_WINDOW_HEIGHT = 320;

// usable: the display's usable bounds; zero or less (unknown) gives the design size.
inline glm::ivec2 FitWindowToScreen(glm::ivec2 usable) {
    if (usable.x <= 0 || usable.y <= 0) return DESIGN_WINDOW;
    int height = std::min(DESIGN_WINDOW.y, usable.y - WINDOW_FRAME_ROOM);
    height = std::min(height, (usable.x - WINDOW_FRAME_ROOM) * DESIGN_WINDOW.y / DESIGN_WINDOW.x);
    height = std::max(height, SMALLEST_WINDOW_HEIGHT);
    return {height * DESIGN_WINDOW.x / DESIGN_WINDOW.y, height};
}

} // namespace Zarvo::App
