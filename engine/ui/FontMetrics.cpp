/*
 * Answers text measurements from the functions installed last, or from a fixed estimate where a
 * function is empty. One static record holds both functions with their id, and a new Install
 * replaces it whole.
 */
#include "engine/ui/FontMetrics.h"

#include <utility>

namespace engine::UI {

namespace {
struct Installed {
    int id = 0;
    FontMetrics::WidthFn width;
    FontMetrics::LineHeightFn lineHeight;
};
Installed& State() {
    static Installed s;
    return s;
}
// Incremented before use, so real ids start at 1 and 0 means nothing is installed.
int s_NextId = 0;
} // namespace

int FontMetrics::Install(WidthFn width, LineHeightFn lineHeight) {
    State() = Installed{++s_NextId, std::move(width), std::move(lineHeight)};
    return s_NextId;
}

void FontMetrics::Uninstall(int id) {
    // An id that a later Install has replaced no longer matches, so the newer measure stays.
    if (State().id == id) State() = Installed{};
}

int FontMetrics::CodePoints(const std::string& text) {
    int n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

float FontMetrics::EstimateWidth(const std::string& text, int fontSize, bool bold) {
    // Ten characters at size 20 give 120, or 130 in bold.
    return static_cast<float>(CodePoints(text)) * static_cast<float>(fontSize) * (bold ? 0.65f : 0.6f);
}

float FontMetrics::EstimateLineHeight(int fontSize) {
    return static_cast<float>(fontSize) * 1.2f;
}

float FontMetrics::Width(const std::string& text, int fontSize, bool bold) {
    const auto& fn = State().width;
    return fn ? fn(text, fontSize, bold) : EstimateWidth(text, fontSize, bold);
}

float FontMetrics::LineHeight(int fontSize, bool bold) {
    const auto& fn = State().lineHeight;
    return fn ? fn(fontSize, bold) : EstimateLineHeight(fontSize);
}

} // namespace engine::UI
