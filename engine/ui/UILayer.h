#pragma once
// The layer of scene objects that only the UI draws (particles and 3D models shown on a screen): the
// board cameras leave it out of their culling mask.
namespace engine::UI {

inline constexpr int UI_LAYER = 5;

} // namespace engine::UI
