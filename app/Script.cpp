/*
 * Turns the text of a timed input script into a list of checked actions. Load reads a file whole
 * and hands its text to Parse, which walks it line by line: Words splits a line, Parse checks the
 * "at TIME" part and the order of times, and ParseAction fills a ScriptLine from the rest. The
 * first problem ends the parse, and the result then holds a "name:line: problem" message and no
 * script. Words are views into the text being parsed, so that text must outlive the loop; what a
 * ScriptLine keeps is copied out.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/util/StringHelper.h"

namespace Zarvo::App {
namespace {

// Splits on runs of whitespace, so tabs, repeated spaces and the '\r' of a CRLF line end never
// become part of a word. The views point into the caller's text, which the click action relies on
// to find where its label starts.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        // The cast matters: isspace is undefined for a negative char, which a byte above 0x7F can
        // be.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        // Trailing whitespace leaves start at the end of the text; without this test it would add
        // an empty word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A finite number written whole ("1", "0.25", "1e-3"); nothing for "1x", "nan", "inf".
std::optional<double> Number(std::string_view word) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars accepts "nan" and "inf", so the finite test is needed as well. The end test
    // refuses leftovers such as the "x" of "1x", and a leading '+' is refused because from_chars
    // does not read one.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Whole decimal numbers, negative ones included. "2.5" stops at the point and is refused, as is a
// value too large for an int.
std::optional<int> Integer(std::string_view word) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Compares without regard to case, over the full length: "esc" does not match "Escape".
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Words come from a file: quoted printable, so an error line never carries its control bytes.
std::string Quoted(std::string_view word) {
    return "'" + StringHelper::Printable(word) + "'";
}

// Parses the words of one line after "at TIME"; returns the problem, empty when the line is sound.
std::string ParseAction(std::string_view lineText, const std::vector<std::string_view>& words,
                        ScriptLine& line) {
    // The caller guarantees at least three words; with fewer, this index and the unsigned
    // subtraction below would both go wrong. On a problem the line may be left half filled, and
    // Parse then drops it.
    const std::string_view action = words[2];
    const size_t argCount = words.size() - 3;
    if (action == "tap") {
        line.action = ScriptAction::Tap;
        if (argCount != 2) return "tap takes X Y (a window point, pixels from the top-left)";
        for (size_t i = 0; i < 2; ++i) {
            const auto v = Number(words[3 + i]);
            if (!v || *v < 0.0) return "bad tap coordinate " + Quoted(words[3 + i]) + " (pixels, from 0)";
            line.point[static_cast<int>(i)] = static_cast<float>(*v);
        }
        return {};
    }
    if (action == "wheel") {
        line.action = ScriptAction::Wheel;
        if (argCount != 3)
            return "wheel takes X Y NOTCHES (a window point, then notches away from the player)";
        for (size_t i = 0; i < 2; ++i) {
            const auto v = Number(words[3 + i]);
            if (!v || *v < 0.0) return "bad wheel coordinate " + Quoted(words[3 + i]) + " (pixels, from 0)";
            line.point[static_cast<int>(i)] = static_cast<float>(*v);
        }
        // Unlike the coordinates, notches may be negative, which turns the wheel the other way.
        const auto notches = Number(words[5]);
        if (!notches) return "bad wheel notches " + Quoted(words[5]) + " (a number)";
        line.notches = static_cast<float>(*notches);
        return {};
    }
    if (action == "drag") {
        line.action = ScriptAction::Drag;
        if (argCount != 5)
            return "drag takes X1 Y1 X2 Y2 SECONDS (from one window point to another over that time)";
        for (size_t i = 0; i < 4; ++i) {
            const auto v = Number(words[3 + i]);
            if (!v || *v < 0.0) return "bad drag coordinate " + Quoted(words[3 + i]) + " (pixels, from 0)";
            // The four numbers fill two points in turn: i = 0 and 1 go to point x and y, i = 2 and
            // 3 to the x and y of to. So words[6], with i = 3, becomes to.y.
            glm::vec2& p = i < 2 ? line.point : line.to;
            p[static_cast<int>(i % 2)] = static_cast<float>(*v);
        }
        const auto seconds = Number(words[7]);
        if (!seconds || *seconds < 0.0) return "bad drag time " + Quoted(words[7]) + " (seconds, from 0)";
        line.seconds = *seconds;
        return {};
    }
    if (action == "tap-cell") {
        line.action = ScriptAction::TapCell;
        if (argCount != 2) return "tap-cell takes X Y (a board cell)";
        const auto x = Integer(words[3]);
        const auto y = Integer(words[4]);
        if (!x) return "bad cell coordinate " + Quoted(words[3]) + " (a whole number)";
        if (!y) return "bad cell coordinate " + Quoted(words[4]) + " (a whole number)";
        // Cells have no lower bound here, so negative coordinates pass.
        line.cellX = *x;
        line.cellY = *y;
        return {};
    }
    if (action == "key") {
        line.action = ScriptAction::Key;
        if (argCount != 1)
            return "key takes one NAME (Escape, Space, Return, Left, Right, Up, Down or a letter)";
        const auto key = Script::KeyFromName(words[3]);
        if (!key) return "unknown key " + Quoted(words[3]);
        line.key = *key;
        // Keeps the name as typed beside the resolved key code.
        line.text = std::string(words[3]);
        return {};
    }
    if (action == "click") {
        line.action = ScriptAction::Click;
        if (argCount == 0) return "click takes a LABEL";
        // The label is the rest of the line as written: labels may hold spaces.
        const size_t start = static_cast<size_t>(words[3].data() - lineText.data());
        // Joining the words again would lose the spacing inside the label. For "at 2 click Play
        // now" the label starts at the 'P' and keeps both inner spaces; Trim only drops what
        // trails it.
        line.text = std::string(Trim(lineText.substr(start)));
        return {};
    }
    if (action == "event") {
        line.action = ScriptAction::Event;
        if (argCount != 1) return "event takes one NAME";
        line.text = std::string(words[3]);
        return {};
    }
    if (action == "ab-test") {
        line.action = ScriptAction::AbTest;
        if (argCount != 2) return "ab-test takes KEY VARIANT (an A/B test's key and a variant index)";
        // The index is checked for form and sign only; the key is taken as written.
        const auto variant = Integer(words[4]);
        if (!variant || *variant < 0) return "bad variant " + Quoted(words[4]) + " (an index, from 0)";
        line.text = std::string(words[3]);
        line.variant = *variant;
        return {};
    }
    return "unknown action " + Quoted(action) + " (tap, tap-cell, key, click, event, wheel, drag or ab-test)";
}

} // namespace

std::optional<engine::KeyCode> Script::KeyFromName(std::string_view name) {
    using engine::KeyCode;
    static constexpr struct {
        std::string_view name;
        KeyCode key;
    } NAMES[] = {
        {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},
        {"Return", KeyCode::Return},       {"Enter", KeyCode::Return},
        {"Left", KeyCode::LeftArrow},      {"Right", KeyCode::RightArrow},
        {"Up", KeyCode::UpArrow},          {"Down", KeyCode::DownArrow},
        {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
        {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
    };
    // Names are tried before single characters; several names may share one key, as Return and
    // Enter do.
    for (const auto& entry : NAMES)
        if (SameLetters(name, entry.name)) return entry.key;
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        // isalpha depends on the locale, so the 0x80 bound keeps out bytes for which the offset
        // from 'a' would be meaningless. The sum relies on the letter codes being consecutive: "d"
        // or "D" gives A + 3.
        if (std::isalpha(c) && c < 0x80)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (std::tolower(c) - 'a'));
        if (std::isdigit(c)) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    return std::nullopt;
}

// Same "name:line" form as the parse errors.
std::string Script::Where(const ScriptLine& line) const {
    return m_Name + ":" + std::to_string(line.lineNumber);
}

ScriptParseResult Script::Parse(std::string_view text, const std::string& name) {
    Script script;
    script.m_Name = name;
    // A UTF-8 byte order mark would otherwise stick to the first word, and "at" would not be
    // recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const auto fail = [&name](int lineNumber, const std::string& problem) {
        return ScriptParseResult{std::nullopt, name + ":" + std::to_string(lineNumber) + ": " + problem};
    };

    int lineNumber = 0;
    std::string_view previousTime;
    double previous = 0.0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so numbers match what an editor
        // shows.
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view lineText = text.substr(0, newline);
        // A last line without a newline needs its own case: npos + 1 wraps to 0, nothing would be
        // removed and the loop would never end.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // A '#' starts a comment wherever it stands, even inside a click label.
        if (const size_t hash = lineText.find('#'); hash != std::string_view::npos)
            lineText = lineText.substr(0, hash);
        const auto words = Words(lineText);
        if (words.empty()) continue;

        if (words[0] != "at")
            return fail(lineNumber, "expected 'at TIME ACTION ...', got " + Quoted(words[0]));
        if (words.size() < 2) return fail(lineNumber, "missing time after 'at'");
        const auto time = Number(words[1]);
        if (!time || *time < 0.0)
            return fail(lineNumber, "bad time " + Quoted(words[1]) + " (seconds, from 0)");
        // Equal times pass, so several actions can share one moment. The first action cannot fail
        // here, since its time is at least the initial 0.
        if (*time < previous)
            return fail(lineNumber, "time " + std::string(words[1]) + " is before the previous line's " +
                                        std::string(previousTime) + " (times never go back)");
        if (words.size() < 3) return fail(lineNumber, "missing action after the time");

        ScriptLine line;
        line.lineNumber = lineNumber;
        line.time = *time;
        if (const std::string problem = ParseAction(lineText, words, line); !problem.empty())
            return fail(lineNumber, problem);
        previous = *time;
        previousTime = words[1];
        script.m_Lines.push_back(std::move(line));
    }
    // Text with no actions is a valid, empty script.
    return ScriptParseResult{std::move(script), {}};
}

ScriptParseResult Script::Load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return ScriptParseResult{std::nullopt, name + ": no such script file"};
    // Checked apart because on some platforms opening a directory as a stream succeeds and only
    // the reading fails.
    if (std::filesystem::is_directory(file, ec))
        return ScriptParseResult{std::nullopt, name + ": is a directory, not a script file"};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it passes the check below and parses
    // as an empty script.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) return ScriptParseResult{std::nullopt, name + ": cannot read the script file"};
    return Parse(text.str(), name);
}

} // namespace Zarvo::App
