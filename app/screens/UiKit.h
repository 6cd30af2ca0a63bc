#pragma once
// The look shared by every screen layout: one palette, one set of type sizes, and builders for the pieces
// the layouts are made of (panels, labels, buttons with a shadow and a pressed tint, badges).
//
//   Node(parent, name)                      an empty rect object filling its parent
//   Panel(parent, name, size, colour)       a rounded panel centred in its parent
//   Label(parent, name, text, size, colour) a centred single-line label
//   MakeButton(parent, name, text, size, colour)   a rounded button with a label child named "Label"
//   Place(object, anchor, pos)              anchors and pivot at one point of the parent, then a position
#include <string>

#include <glm/vec2.hpp>

#include "engine/Color.h"

namespace engine {
class GameObject;
}
namespace engine::UI {
class Button;
class Image;
class Text;
} // namespace engine::UI

namespace Zarvo::App::UiKit {

namespace Palette {
inline constexpr engine::Color INK = engine::Color::FromBytes(40, 44, 62);      // dark text
inline constexpr engine::Color PAPER = engine::Color::FromBytes(250, 247, 240); // panel face
inline constexpr engine::Color DIM = engine::Color::FromBytes(12, 16, 32, 170); // popup backdrop
inline constexpr engine::Color BAR = engine::Color::FromBytes(32, 40, 70, 215); // HUD bars
inline constexpr engine::Color GREEN = engine::Color::FromBytes(76, 187, 90);   // go on, next, play
inline constexpr engine::Color ORANGE = engine::Color::FromBytes(247, 150, 40); // paid offers
inline constexpr engine::Color BLUE = engine::Color::FromBytes(64, 140, 230);   // secondary actions
inline constexpr engine::Color RED = engine::Color::FromBytes(230, 78, 70);     // retry, alerts
inline constexpr engine::Color GREY = engine::Color::FromBytes(150, 156, 170);  // disabled, quiet
inline constexpr engine::Color GOLD = engine::Color::FromBytes(255, 200, 40);   // coins, stars
inline constexpr engine::Color WHITE = engine::Color::White();
inline constexpr engine::Color SHADOW = engine::Color::FromBytes(0, 0, 0, 70);
} // namespace Palette

namespace TypeSize {
inline constexpr int TITLE = 44;
inline constexpr int HEADING = 30;
inline constexpr int BUTTON = 26;
inline constexpr int BODY = 22;
inline constexpr int SMALL = 17;
} // namespace TypeSize

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

engine::GameObject* Node(engine::GameObject* parent, const std::string& name);
engine::GameObject* Place(engine::GameObject* object, Anchor anchor, glm::vec2 pos);
engine::UI::Image* Panel(engine::GameObject* parent, const std::string& name, glm::vec2 size,
                         const engine::Color& color, float cornerRadius = 24.0f);
engine::UI::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                        int size, const engine::Color& color = Palette::INK, bool bold = true,
                        glm::vec2 box = {480.0f, 48.0f});
// The same label on an object of its own (a template's root).
engine::UI::Text* LabelOn(engine::GameObject* object, const std::string& text, int size,
                          const engine::Color& color = Palette::INK, bool bold = true);
engine::UI::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& text,
                               glm::vec2 size, const engine::Color& color, int textSize = TypeSize::BUTTON);
// A small round badge (a count or a mark) at the top right of its parent.
engine::UI::Image* Badge(engine::GameObject* parent, const std::string& name, const engine::Color& color,
                         float diameter = 26.0f);
// A full-screen dark backdrop that takes the pointer, so nothing under a popup can be pressed.
engine::UI::Image* Backdrop(engine::GameObject* parent, const std::string& name,
                            const engine::Color& color = Palette::DIM);

} // namespace Zarvo::App::UiKit
