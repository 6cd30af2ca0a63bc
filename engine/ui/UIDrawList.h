#pragma once
// What the UI draws in one frame, ready for a 2D back end: coloured triangles and lines of text in
// target pixels with the origin at the top-left, in drawing order.
//
//   vertices, indices   the triangles of every Triangles command
//   texts               the text runs of every Text command
//   commands            in order; each may be clipped to a pixel rectangle (a scroll view's mask)
//   sourceId            the instance id of the graphic that made a command (for tests and tools)
#include <cstdint>
#include <string>
#include <vector>

namespace engine::UI {

enum class TextAlign { Left, Center, Right };

struct UIVertex {
    float x = 0.0f;
    float y = 0.0f;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

// A pixel rectangle, top-left origin.
struct UIClipRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// One line of text placed in a box: the back end renders it at pixelSize and sets it in the box by
// align (horizontally) and centred vertically.
struct UITextRun {
    std::string text;
    int pixelSize = 14;
    bool bold = false;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    TextAlign align = TextAlign::Left;
};

struct UIDrawCommand {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    int firstIndex = 0;
    int indexCount = 0;
    int text = -1; // index into texts
    bool clipped = false;
    UIClipRect clip;
    int sourceId = 0;
};

struct UIDrawList {
    int width = 0;
    int height = 0;
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    std::vector<UITextRun> texts;
    std::vector<UIDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        texts.clear();
        commands.clear();
    }
};

} // namespace engine::UI
