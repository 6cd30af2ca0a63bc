#pragma once
// Cached decimal texts of integers (counters redraw every frame) and cutting of text between markers.
// All searches are ordinal (byte for byte).
//
//   GetNumber(n)                                  decimal text, made once per value; the same object after
//   RemoveBetweenString(text, start, end)         text without the first start marker up to and including
//                                                 the next end marker; unchanged when either is missing or
//                                                 when nothing lies between them
//   RemoveBetweenParenthesis(text)                the same with "(" and ")"
//   GetBetweenString(text, start, end, include)   the part between them ("" when a marker is missing);
//                                                 an empty end marker runs to the end of the text
//   Printable(text, maxBytes)                     text read from a file as a message may quote it: bytes
//                                                 outside printable ASCII as \xNN, cut after maxBytes
//                                                 with "..."
#include <cstddef>
#include <string>
#include <string_view>

namespace Zarvo {

class StringHelper {
public:
    StringHelper() = delete;

    static const std::string& GetNumber(int number);
    static std::string RemoveBetweenString(std::string_view text, std::string_view start,
                                           std::string_view end);
    static std::string RemoveBetweenParenthesis(std::string_view text);
    static std::string GetBetweenString(std::string_view text, std::string_view start, std::string_view end,
                                        bool includeStartEndString);
    // A terminal shown the result sees no control bytes and no stray multi-byte sequences.
    static std::string Printable(std::string_view text, std::size_t maxBytes = 64);
};

} // namespace Zarvo
