#pragma once
// One part of a label's text: the words, and whether a translation would replace them.
#include <string>
#include <utility>

namespace Zarvo {

struct LocalizeContent {
    std::string content;
    bool isLocalize = false;

    LocalizeContent() = default;
    LocalizeContent(std::string text, bool localize) : content(std::move(text)), isLocalize(localize) {}
};

} // namespace Zarvo
