#pragma once
// Editor-set references to assets, kept as resource names. An empty name means "not set".
#include <string>

namespace Zarvo {

using SpriteId = std::string;    // a picture
using MaterialId = std::string;  // a render material
using TemplateId = std::string;  // an object template ("prefab") path
using TextAssetId = std::string; // a text asset resource path, e.g. "levels-hard/L3"

} // namespace Zarvo
