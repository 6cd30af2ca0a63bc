#pragma once
// Triangles ready for a 2D back end, in the order they are to be drawn (back to front).
//
//   vertices   target pixels with the origin at the top-left (as the back end counts them), 8-bit colour
//   indices    three per triangle, into vertices
//   batches    runs of indices drawn with one blend setting (opaque runs overwrite, blended runs mix)
//   unchanged  the last build found the same inputs as the one before and kept the list as it was
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

struct DrawBatch {
    int firstIndex = 0;
    int indexCount = 0;
    bool blend = false;
};

struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;
    int shapes = 0; // renderers that gave at least one face
    int faces = 0;  // faces drawn
    bool unchanged = false;
    // What the builder made the list from, in its own form; a build from the same bytes keeps the list.
    std::vector<std::byte> source;
    // What the builder keeps for the next build, in its own form, whatever the list holds: the items'
    // faces in world space, so that items seen from elsewhere are only projected again. Lists that
    // share it by copy stay right: it is checked against what each build finds.
    std::shared_ptr<void> kept;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        shapes = 0;
        faces = 0;
        unchanged = false;
        source.clear();
    }
};

} // namespace engine
