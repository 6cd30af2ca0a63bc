#pragma once
// A text with rich-text markup around it that nests correctly: opening tags in the order they were added,
// closing tags in reverse.
//
//   FormattedStringBuilder b("go"); b.Append("<b>"); b.PushToEnd("</b>"); b.ToString()   "<b>go</b>"
//   Apply(value)   the tags around another text
// Converts to and from std::string implicitly, so the RichTextExtensions chain on either.
#include <string>
#include <utility>
#include <vector>

namespace Zarvo::StringFormatter {

class FormattedStringBuilder {
public:
    FormattedStringBuilder() = default;
    FormattedStringBuilder(std::string text) : m_String(std::move(text)) {}
    FormattedStringBuilder(const char* text) : m_String(text ? text : "") {}

    void Append(const std::string& value) { _openingTagsBuilder += value; }
    void PushToEnd(std::string value) { _closingTagsStack.push_back(std::move(value)); }

    std::string Apply(const std::string& value) const {
        std::string out = _openingTagsBuilder + value;
        for (auto it = _closingTagsStack.rbegin(); it != _closingTagsStack.rend(); ++it)
            out += *it;
        return out;
    }

    const std::string& String() const { return m_String; }
    std::string ToString() const { return Apply(m_String); }
    operator std::string() const { return ToString(); }

private:
    std::string _openingTagsBuilder;
    std::vector<std::string> _closingTagsStack; // top at the back
    std::string m_String;
};

} // namespace Zarvo::StringFormatter
