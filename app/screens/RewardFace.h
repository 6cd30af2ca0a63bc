#pragma once
// Paints a reward icon after the picture its screen gives it. The screens set the reward kind's sprite
// name on the image (the configuration's reward sprites); this engine draws no pictures, so the face turns
// the name into the look the player knows from the in-game buttons: a gold coin, the hint's green "?" or
// the helicopter's blue plane. A name of no reward kind leaves the icon as the layout made it.
//
//   FaceReward(icon, glyphSize)   adds the face to the icon with a glyph label of that size
namespace engine::UI {
class Image;
}

namespace Zarvo::App {

void FaceReward(engine::UI::Image* icon, int glyphSize);

} // namespace Zarvo::App
