#pragma once
// Templates of the theme decorations, built from simple shapes: trees are a trunk with green
// cylinders and a disc on top, houses boxes with a roof, rocks flat grey boxes. The look is chosen by
// the template name's last part ("decorations/forest/pine" looks like a pine); names no look knows get
// a plain bush. Every template stands on its local x-z plane and rises along local y, which the
// decoration pose turns towards the board camera.
//
//   RegisterDecorationTemplates(config)   one template per decoration path of every theme row
//   RegisterDecorationTemplates()         the same for the shipped theme configuration's paths
//   DecorationLookName(path)              the look a path gets, for checks
#include <string>
#include <string_view>

namespace Zarvo {
struct ThemeConfig;
}

namespace Zarvo::TrafficEscape {

// Registers a template under every decoration path the configuration names (an existing template of
// the same path is replaced). Returns how many paths were registered.
int RegisterDecorationTemplates(const ThemeConfig& config);
int RegisterDecorationTemplates();

// "tree", "pine", "bush", "rock", "house", ... and "bush" for a name no look knows.
std::string DecorationLookName(std::string_view templatePath);

} // namespace Zarvo::TrafficEscape
