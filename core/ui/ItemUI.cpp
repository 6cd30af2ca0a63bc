/*
 * Fills a reward row from either a ready sprite or a sprite name, skipping whichever of the two
 * widgets is unset.
 */
#include "core/ui/ItemUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Zarvo {

void ItemUI::SetData(std::shared_ptr<const engine::UI::Sprite> sprite, const std::string& txt) {
    if (img) img->SetSprite(std::move(sprite));
    if (quantityText) quantityText->SetText(txt);
}

void ItemUI::SetData(const SpriteId& spriteId, const std::string& txt) {
    if (img && !spriteId.empty()) {
        // Works on a copy because the current sprite is shared and const; renaming it must not
        // affect other holders.
        engine::UI::Sprite named = img->sprite() ? *img->sprite() : engine::UI::Sprite{};
        named.name = spriteId;
        img->SetSprite(std::make_shared<const engine::UI::Sprite>(std::move(named)));
    }
    if (quantityText) quantityText->SetText(txt);
}

} // namespace Zarvo
