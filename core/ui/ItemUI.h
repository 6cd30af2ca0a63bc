#pragma once
// A reward row: a picture and a quantity text.
#include <memory>
#include <string>

#include "core/data/AssetIds.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine::UI {
class Image;
class Text;
struct Sprite;
} // namespace engine::UI

namespace Zarvo {

class ItemUI : public _BaseBehaviour {
public:
    engine::Handle<engine::UI::Image> img;
    engine::Handle<engine::UI::Text> quantityText;

    void SetData(std::shared_ptr<const engine::UI::Sprite> sprite, const std::string& txt);
    // A picture named in the configuration: the image keeps its drawn shape under that name (an empty
    // name leaves the picture as it is).
    void SetData(const SpriteId& spriteId, const std::string& txt);
};

} // namespace Zarvo
