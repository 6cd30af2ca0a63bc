#pragma once
// A layout component's record of the rect properties it drives (sets every layout, so nobody else
// should): added while it drives them, cleared when it lets go. A record only; nothing is enforced.
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine::UI {

enum class DrivenTransformProperties : uint32_t {
    None = 0,
    AnchoredPositionX = 1u << 0,
    AnchoredPositionY = 1u << 1,
    SizeDeltaX = 1u << 2,
    SizeDeltaY = 1u << 3,
    AnchorMinX = 1u << 4,
    AnchorMinY = 1u << 5,
    AnchorMaxX = 1u << 6,
    AnchorMaxY = 1u << 7,
    PivotX = 1u << 8,
    PivotY = 1u << 9,
    ScaleX = 1u << 10,
    ScaleY = 1u << 11,
    ScaleZ = 1u << 12,
    Scale = ScaleX | ScaleY | ScaleZ,
};

constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

class DrivenRectTransformTracker {
public:
    void Add(const Object* driver, RectTransform* rect, DrivenTransformProperties properties) {
        m_Entries.push_back({driver, Handle<RectTransform>(rect), properties});
    }
    void Clear() { m_Entries.clear(); }
    // Every property of mask is driven on rect by some entry (of a live rect).
    bool IsDriven(const RectTransform* rect, DrivenTransformProperties mask) const {
        uint32_t have = 0;
        for (const Entry& e : m_Entries)
            if (e.rect.Get() == rect && rect) have |= static_cast<uint32_t>(e.properties);
        return (have & static_cast<uint32_t>(mask)) == static_cast<uint32_t>(mask);
    }
    size_t count() const { return m_Entries.size(); }

private:
    struct Entry {
        const Object* driver;
        Handle<RectTransform> rect;
        DrivenTransformProperties properties;
    };
    std::vector<Entry> m_Entries;
};

} // namespace engine::UI
