/*
 * Wraps a label's text in markup by recording an opening tag and its matching closing tag on one
 * FormattedStringBuilder. Each helper ends in Tag: the named colours reach it through Color, which
 * builds the tag text, while Size, Bold and Italic call it directly. The helpers come in pairs,
 * one overload for a named builder that is changed in place and one for a temporary that is handed
 * on by value. A tag added later ends up inside those added earlier, so the order of calls decides
 * the nesting.
 */
#pragma once
// Rich-text markup of the engine's text labels around a text: size, bold, italic and colour. Each works on
// a builder (adds to it and returns it) or on a text (which becomes a new builder holding it), so calls
// chain and nest: Color(Bold("go"), "red") is "<b><color=red>go</color></b>".
#include <string>
#include <utility>

#include "core/util/FormattedStringBuilder.h"

namespace Zarvo::StringFormatter {

// The two tags must match, since nothing here compares them. Returning source by reference lets
// the next call add to the same builder.
inline FormattedStringBuilder& Tag(FormattedStringBuilder& source, const std::string& open,
                                   std::string close) {
    source.Append(open);
    // The closing tag goes through PushToEnd because it belongs after the text, which Append would
    // not express. It was taken by value, so it can be moved on.
    source.PushToEnd(std::move(close));
    return source;
}

// The number is written as given, with no range check: 24 gives size=24, and zero or a negative
// number is written just the same.
inline FormattedStringBuilder& Size(FormattedStringBuilder& source, int size) {
    return Tag(source, "<size=" + std::to_string(size) + ">", "</size>");
}
// Takes temporaries, including a plain text converted to a builder. The result is a value because
// a reference to the temporary would dangle after the caller's full expression.
inline FormattedStringBuilder Size(FormattedStringBuilder&& source, int size) {
    // Inside the body source has a name and is therefore an lvalue, which selects the overload
    // above instead of calling this one again.
    return std::move(Size(source, size));
}

inline FormattedStringBuilder& Bold(FormattedStringBuilder& source) {
    return Tag(source, "<b>", "</b>");
}
// The inner call yields an lvalue reference, so without std::move the result would be initialised
// as a copy of the builder.
inline FormattedStringBuilder Bold(FormattedStringBuilder&& source) {
    return std::move(Bold(source));
}

inline FormattedStringBuilder& Italic(FormattedStringBuilder& source) {
    return Tag(source, "<i>", "</i>");
}
inline FormattedStringBuilder Italic(FormattedStringBuilder&& source) {
    return std::move(Italic(source));
}

// The colour text is copied into the tag unchecked, so an empty or misspelt name still produces a
// tag. A value such as #ff0000 passes through unchanged.
inline FormattedStringBuilder& Color(FormattedStringBuilder& source, const std::string& color) {
    return Tag(source, "<color=" + color + ">", "</color>");
}
inline FormattedStringBuilder Color(FormattedStringBuilder&& source, const std::string& color) {
    return std::move(Color(source, color));
}

// This and the named colours below only fix the text handed to Color, so a change to the tag's
// form belongs there.
inline FormattedStringBuilder& Aqua(FormattedStringBuilder& source) {
    return Color(source, "aqua");
}
inline FormattedStringBuilder Aqua(FormattedStringBuilder&& source) {
    return std::move(Aqua(source));
}

inline FormattedStringBuilder& Black(FormattedStringBuilder& source) {
    return Color(source, "black");
}
inline FormattedStringBuilder Black(FormattedStringBuilder&& source) {
    return std::move(Black(source));
}

inline FormattedStringBuilder& Blue(FormattedStringBuilder& source) {
    return Color(source, "blue");
}
inline FormattedStringBuilder Blue(FormattedStringBuilder&& source) {
    return std::move(Blue(source));
}

inline FormattedStringBuilder& Brown(FormattedStringBuilder& source) {
    return Color(source, "brown");
}
inline FormattedStringBuilder Brown(FormattedStringBuilder&& source) {
    return std::move(Brown(source));
}

// Writes its own name rather than sharing Aqua's, so the two helpers produce different markup.
inline FormattedStringBuilder& Cyan(FormattedStringBuilder& source) {
    return Color(source, "cyan");
}
inline FormattedStringBuilder Cyan(FormattedStringBuilder&& source) {
    return std::move(Cyan(source));
}

// The name is one lowercase word, with no space or capital as in the method name.
inline FormattedStringBuilder& DarkBlue(FormattedStringBuilder& source) {
    return Color(source, "darkblue");
}
inline FormattedStringBuilder DarkBlue(FormattedStringBuilder&& source) {
    return std::move(DarkBlue(source));
}

inline FormattedStringBuilder& Fuchsia(FormattedStringBuilder& source) {
    return Color(source, "fuchsia");
}
inline FormattedStringBuilder Fuchsia(FormattedStringBuilder&& source) {
    return std::move(Fuchsia(source));
}

inline FormattedStringBuilder& Green(FormattedStringBuilder& source) {
    return Color(source, "green");
}
inline FormattedStringBuilder Green(FormattedStringBuilder&& source) {
    return std::move(Green(source));
}

inline FormattedStringBuilder& Grey(FormattedStringBuilder& source) {
    return Color(source, "grey");
}
inline FormattedStringBuilder Grey(FormattedStringBuilder&& source) {
    return std::move(Grey(source));
}

inline FormattedStringBuilder& LightBlue(FormattedStringBuilder& source) {
    return Color(source, "lightblue");
}
inline FormattedStringBuilder LightBlue(FormattedStringBuilder&& source) {
    return std::move(LightBlue(source));
}

inline FormattedStringBuilder& Lime(FormattedStringBuilder& source) {
    return Color(source, "lime");
}
inline FormattedStringBuilder Lime(FormattedStringBuilder&& source) {
    return std::move(Lime(source));
}

inline FormattedStringBuilder& Magenta(FormattedStringBuilder& source) {
    return Color(source, "magenta");
}
inline FormattedStringBuilder Magenta(FormattedStringBuilder&& source) {
    return std::move(Magenta(source));
}

inline FormattedStringBuilder& Maroon(FormattedStringBuilder& source) {
    return Color(source, "maroon");
}
inline FormattedStringBuilder Maroon(FormattedStringBuilder&& source) {
    return std::move(Maroon(source));
}

inline FormattedStringBuilder& Navy(FormattedStringBuilder& source) {
    return Color(source, "navy");
}
inline FormattedStringBuilder Navy(FormattedStringBuilder&& source) {
    return std::move(Navy(source));
}

inline FormattedStringBuilder& Olive(FormattedStringBuilder& source) {
    return Color(source, "olive");
}
inline FormattedStringBuilder Olive(FormattedStringBuilder&& source) {
    return std::move(Olive(source));
}

inline FormattedStringBuilder& Orange(FormattedStringBuilder& source) {
    return Color(source, "orange");
}
inline FormattedStringBuilder Orange(FormattedStringBuilder&& source) {
    return std::move(Orange(source));
}

inline FormattedStringBuilder& Purple(FormattedStringBuilder& source) {
    return Color(source, "purple");
}
inline FormattedStringBuilder Purple(FormattedStringBuilder&& source) {
    return std::move(Purple(source));
}

inline FormattedStringBuilder& Red(FormattedStringBuilder& source) {
    return Color(source, "red");
}
inline FormattedStringBuilder Red(FormattedStringBuilder&& source) {
    return std::move(Red(source));
}

inline FormattedStringBuilder& Silver(FormattedStringBuilder& source) {
    return Color(source, "silver");
}
inline FormattedStringBuilder Silver(FormattedStringBuilder&& source) {
    return std::move(Silver(source));
}

inline FormattedStringBuilder& Teal(FormattedStringBuilder& source) {
    return Color(source, "teal");
}
inline FormattedStringBuilder Teal(FormattedStringBuilder&& source) {
    return std::move(Teal(source));
}

inline FormattedStringBuilder& White(FormattedStringBuilder& source) {
    return Color(source, "white");
}
inline FormattedStringBuilder White(FormattedStringBuilder&& source) {
    return std::move(White(source));
}

// As with the other colours, calling this on an already coloured builder adds a second, inner
// colour pair and does not replace the first.
inline FormattedStringBuilder& Yellow(FormattedStringBuilder& source) {
    return Color(source, "yellow");
}
inline FormattedStringBuilder Yellow(FormattedStringBuilder&& source) {
    return std::move(Yellow(source));
}

} // namespace Zarvo::StringFormatter
