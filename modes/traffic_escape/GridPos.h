#pragma once
// Board cells: pairs of 32-bit integers, x to the right, y upwards; one cell is one world unit.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace Zarvo::TrafficEscape {

using GridPos = glm::ivec2;

struct GridPosHash {
    std::size_t operator()(const GridPos& p) const noexcept {
        const auto ux = static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x));
        const auto uy = static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.y));
        return std::hash<std::uint64_t>{}((ux << 32) | uy);
    }
};

// "(x, y)", for messages.
inline std::string GridPosText(const GridPos& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

} // namespace Zarvo::TrafficEscape
