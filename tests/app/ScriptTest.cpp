/*
 * Checks the timed input scripts in two halves: text into lines, and lines into input. The parse
 * tests hand text or files to Script and compare the fields of each line or the exact error. The
 * play tests give a parsed script to a ScriptPlayer, step it with made-up times and read back what
 * it did, partly from the static Input state and partly from a trace the hooks fill. Each frame
 * must begin with Input::BeginFrame and then update the player, and the shared state is reset
 * around each play test.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/Input.h"
#include "engine/RunContext.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using glm::vec2;
using Zarvo::App::Script;
using Zarvo::App::ScriptAction;
using Zarvo::App::ScriptHooks;
using Zarvo::App::ScriptLine;
using Zarvo::App::ScriptPlayer;

// Uses EXPECT because an ASSERT can't stand in a function that returns a value. On a parse error
// the test is marked failed and goes on with an empty script, so the optional is never read when
// it holds nothing.
Script MustParse(const std::string& text) {
    auto result = Script::Parse(text, "s.txt");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.ok() ? *result.script : Script{};
}

TEST(ScriptParse, EveryLineForm) {
    const Script s = MustParse("\xEF\xBB\xBF# a run\r\n"
                               "\n"
                               "at 0 tap 270 480\r\n"
                               "   at 0.5 tap-cell 2 -1   # trailing comment\n"
                               "at 0.5 key escape\n"
                               "at 1e0 key q\n"
                               "at 1.25 click  No Thanks  \n"
                               "at 2 event GamePlay.NEW_GAME\n"
                               "at 2 key Left\n"
                               "at 3 wheel 270 480 -2.5\n"
                               "at 4 drag 270 300 270.5 600 0.25\n"
                               "at 4 ab-test AB_20240404 1");
    ASSERT_EQ(s.lines().size(), 10u);
    const auto& l = s.lines();
    EXPECT_EQ(l[0].lineNumber, 3);
    EXPECT_EQ(l[0].action, ScriptAction::Tap);
    EXPECT_EQ(l[0].time, 0.0);
    EXPECT_EQ(l[0].point, vec2(270, 480));
    EXPECT_EQ(l[1].action, ScriptAction::TapCell);
    EXPECT_EQ(l[1].time, 0.5);
    EXPECT_EQ(l[1].cellX, 2);
    // The parser takes a negative cell as it is; whether the board has such a cell is settled only
    // when the line is played.
    EXPECT_EQ(l[1].cellY, -1);
    // Key names match in any case: "escape" and "q" here are written in lower case.
    EXPECT_EQ(l[2].key, KeyCode::Escape);
    EXPECT_EQ(l[3].key, KeyCode::Q);
    EXPECT_EQ(l[3].time, 1.0);
    EXPECT_EQ(l[4].action, ScriptAction::Click);
    // Spaces around the label are trimmed while the one inside it stays, so a label of several
    // words needs no quotes.
    EXPECT_EQ(l[4].text, "No Thanks");
    EXPECT_EQ(l[5].action, ScriptAction::Event);
    EXPECT_EQ(l[5].text, "GamePlay.NEW_GAME");
    EXPECT_EQ(l[6].key, KeyCode::LeftArrow);
    EXPECT_EQ(l[6].lineNumber, 9);
    EXPECT_EQ(s.Where(l[6]), "s.txt:9");
    EXPECT_EQ(l[7].action, ScriptAction::Wheel);
    EXPECT_EQ(l[7].point, vec2(270, 480));
    EXPECT_EQ(l[7].notches, -2.5f);
    EXPECT_EQ(l[8].action, ScriptAction::Drag);
    EXPECT_EQ(l[8].point, vec2(270, 300));
    EXPECT_EQ(l[8].to, vec2(270.5f, 600));
    EXPECT_EQ(l[8].seconds, 0.25);
    EXPECT_EQ(l[9].action, ScriptAction::AbTest);
    EXPECT_EQ(l[9].text, "AB_20240404");
    EXPECT_EQ(l[9].variant, 1);
}

TEST(ScriptParse, KeyNames) {
    // An empty optional marks a name that must be refused: a function key, no name at all, two
    // letters, and one accented letter that takes two bytes in UTF-8.
    const struct {
        const char* name;
        std::optional<KeyCode> key;
    } cases[] = {
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"Return", KeyCode::Return},
        {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow},
        {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},
        {"DOWN", KeyCode::DownArrow},
        {"a", KeyCode::A},
        {"Z", KeyCode::Z},
        {"7", KeyCode::Alpha7},
        {"F13", std::nullopt},
        {"", std::nullopt},
        {"ab", std::nullopt},
        {"\xC3\xA9", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Script::KeyFromName(c.name), c.key) << c.name;
}

// A script without actions is valid and is not reported as an error.
TEST(ScriptParse, EmptyAndCommentOnlyScriptsHaveNoLines) {
    EXPECT_TRUE(MustParse("").lines().empty());
    EXPECT_TRUE(MustParse("# nothing\n\n   \n").lines().empty());
}

TEST(ScriptParse, EveryErrorNamesFileLineAndProblem) {
    // Messages are compared whole, so a change of wording in the parser has to be repeated here. A
    // number must use up its entire word, which is why "1s" is refused, and "nan" and "inf" are
    // refused although number parsers commonly take them. A comment is cut off before the
    // arguments are looked at, so a click followed only by a comment has no label.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"\n\nat 1 jump",
         "s.txt:3: unknown action 'jump' (tap, tap-cell, key, click, event, wheel, drag or ab-test)"},
        {"tap 1 2", "s.txt:1: expected 'at TIME ACTION ...', got 'tap'"},
        {"at", "s.txt:1: missing time after 'at'"},
        {"at soon tap 1 2", "s.txt:1: bad time 'soon' (seconds, from 0)"},
        {"at -1 tap 1 2", "s.txt:1: bad time '-1' (seconds, from 0)"},
        {"at nan tap 1 2", "s.txt:1: bad time 'nan' (seconds, from 0)"},
        {"at inf tap 1 2", "s.txt:1: bad time 'inf' (seconds, from 0)"},
        {"at 1s tap 1 2", "s.txt:1: bad time '1s' (seconds, from 0)"},
        {"at 2 key Space\nat 1.5 key Space",
         "s.txt:2: time 1.5 is before the previous line's 2 (times never go back)"},
        {"at 1", "s.txt:1: missing action after the time"},
        {"at 1 tap 5", "s.txt:1: tap takes X Y (a window point, pixels from the top-left)"},
        {"at 1 tap 5 6 7", "s.txt:1: tap takes X Y (a window point, pixels from the top-left)"},
        {"at 1 tap x 6", "s.txt:1: bad tap coordinate 'x' (pixels, from 0)"},
        {"at 1 tap 5 -6", "s.txt:1: bad tap coordinate '-6' (pixels, from 0)"},
        {"at 1 tap-cell 2", "s.txt:1: tap-cell takes X Y (a board cell)"},
        {"at 1 tap-cell 2.5 3", "s.txt:1: bad cell coordinate '2.5' (a whole number)"},
        {"at 1 tap-cell 2 y", "s.txt:1: bad cell coordinate 'y' (a whole number)"},
        {"at 1 key",
         "s.txt:1: key takes one NAME (Escape, Space, Return, Left, Right, Up, Down or a letter)"},
        {"at 1 key Left Right",
         "s.txt:1: key takes one NAME (Escape, Space, Return, Left, Right, Up, Down or a letter)"},
        {"at 1 key Jump", "s.txt:1: unknown key 'Jump'"},
        {"at 1 key \x1b[2J\x9b", "s.txt:1: unknown key '\\x1b[2J\\x9b'"}, // quoted printable
        {"at 1 click", "s.txt:1: click takes a LABEL"},
        {"at 1 click # only a comment", "s.txt:1: click takes a LABEL"},
        {"at 1 event", "s.txt:1: event takes one NAME"},
        {"at 1 event A B", "s.txt:1: event takes one NAME"},
        {"at 1 wheel 5 6",
         "s.txt:1: wheel takes X Y NOTCHES (a window point, then notches away from the player)"},
        {"at 1 wheel 5 -6 1", "s.txt:1: bad wheel coordinate '-6' (pixels, from 0)"},
        {"at 1 wheel 5 6 lots", "s.txt:1: bad wheel notches 'lots' (a number)"},
        {"at 1 drag 5 6 7 8",
         "s.txt:1: drag takes X1 Y1 X2 Y2 SECONDS (from one window point to another over that time)"},
        {"at 1 drag 5 6 7 -8 1", "s.txt:1: bad drag coordinate '-8' (pixels, from 0)"},
        {"at 1 drag 5 6 7 8 -1", "s.txt:1: bad drag time '-1' (seconds, from 0)"},
        {"at 1 ab-test AB_20240404",
         "s.txt:1: ab-test takes KEY VARIANT (an A/B test's key and a variant index)"},
        {"at 1 ab-test AB_20240404 -1", "s.txt:1: bad variant '-1' (an index, from 0)"},
        {"at 1 ab-test AB_20240404 one", "s.txt:1: bad variant 'one' (an index, from 0)"},
    };
    for (const auto& c : cases) {
        const auto result = Script::Parse(c.text, "s.txt");
        EXPECT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
    }
}

TEST(ScriptParse, LoadReportsFileProblems) {
    // The process id keeps two runs of this test at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("script-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.txt";
    const auto bad = dir / "bad.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(good) << "at 1 key Space\n";
    std::ofstream(bad) << "at 1 key Space\nat 2 fly\n";

    const auto loaded = Script::Load(good);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.script->lines().size(), 1u);
    // Load uses the path it was given as the script's name, and that name then opens the error
    // messages.
    EXPECT_EQ(loaded.script->name(), good.string());

    // The good first line doesn't rescue the script: one bad line fails the whole load, and the
    // error carries its own line number, 2.
    EXPECT_EQ(Script::Load(bad).error,
              bad.string() +
                  ":2: unknown action 'fly' (tap, tap-cell, key, click, event, wheel, drag or ab-test)");
    EXPECT_EQ(Script::Load(dir / "none.txt").error, (dir / "none.txt").string() + ": no such script file");
    EXPECT_EQ(Script::Load(dir).error, dir.string() + ": is a directory, not a script file");
    std::filesystem::remove_all(dir);
}

// Plays scripts frame by frame on a fake clock, recording what the hooks were asked.
class ScriptPlay : public ::testing::Test {
protected:
    // Reset on both sides, so a test neither starts from an earlier test's run state nor leaves
    // its own behind.
    void SetUp() override { engine::RunContext::Reset(); }
    void TearDown() override { engine::RunContext::Reset(); }

    // The hooks capture the fixture and write to its trace, so a player must not outlive the test
    // that made it.
    ScriptPlayer Player(const std::string& text, vec2 window = {540, 960}) {
        ScriptHooks hooks;
        // Stands for a board of 4 by 4 cells, 10 pixels apart from (100, 200): cell 2,3 gives
        // (120, 230). The request is traced before the range check, so a cell off the board leaves
        // an entry too.
        hooks.cellToScreen = [this](int x, int y) -> std::optional<glm::vec2> {
            trace.push_back("cell " + std::to_string(x) + "," + std::to_string(y));
            if (x < 0 || y < 0 || x >= 4 || y >= 4) return std::nullopt;
            return vec2(100.0f + 10.0f * x, 200.0f + 10.0f * y);
        };
        // Every label counts as a button that can be pressed except "Missing", which plays the
        // part of one that isn't on the screen.
        hooks.clickButton = [this](const std::string& label) {
            trace.push_back("click " + label);
            return label != "Missing";
        };
        hooks.raiseEvent = [this](const std::string& name) { trace.push_back("event " + name); };
        return ScriptPlayer(MustParse(text), std::move(hooks), window);
    }
    // One frame as the run loop makes it.
    bool Frame(ScriptPlayer& player, double now) {
        // Must come before the update: down and up are states of a single frame, and the player's
        // input has to belong to the new frame when the test reads it.
        Input::BeginFrame();
        return player.Update(now);
    }
    // The mouse this frame: "down@x,y", "held@x,y", "up@x,y" or "-".
    static std::string Mouse() {
        const vec2 p = Input::mousePosition();
        // The casts drop fractions, so the tests compare whole pixels only.
        const std::string at =
            "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        // Down and up are asked before held, so the frame of a press reads as "down" whatever
        // GetMouseButton says in that frame.
        if (Input::GetMouseButtonDown(0)) return "down" + at;
        if (Input::GetMouseButtonUp(0)) return "up" + at;
        if (Input::GetMouseButton(0)) return "held" + at;
        return "-";
    }

    std::vector<std::string> trace;
};

// The frame times do not have to hit the script's times. A line fires in the first frame at or
// after its time, so the one due at 1 waits for the frame at 3.0, and lines with the same time
// fire together in file order. Frames in which nothing is due still return true.
TEST_F(ScriptPlay, DueLinesFireOnceInFileOrder) {
    ScriptPlayer player = Player("at 0 event A\n"
                                 "at 0.5 click Next\n"
                                 "at 0.5 event B\n"
                                 "at 1 event C\n");
    const struct {
        double now;
        std::vector<std::string> fired;
    } frames[] = {
        {0.0, {"event A"}}, {0.25, {}},         {0.4999, {}}, {0.5, {"click Next", "event B"}},
        {0.75, {}},         {3.0, {"event C"}}, {4.0, {}},
    };
    for (const auto& f : frames) {
        trace.clear();
        EXPECT_TRUE(Frame(player, f.now));
        EXPECT_EQ(trace, f.fired) << "at " << f.now;
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.firedCount(), 4u);
    EXPECT_TRUE(player.errors().empty());
}

// Sixty frames a second added up thirty times does not give exactly 0.5, and a strict comparison
// would fire the line one frame late. The slack has to stay small: the test above wants nothing
// fired at 0.4999, so it must be below 0.0001 seconds.
TEST_F(ScriptPlay, FrameClockRoundingDoesNotDelayALine) {
    ScriptPlayer player = Player("at 0.5 event Half\n");
    double now = 0.0;
    for (int i = 0; i < 30; ++i)
        now += 1.0 / 60.0; // a hair under 0.5
    Frame(player, now);
    EXPECT_EQ(trace, std::vector<std::string>{"event Half"});
}

// The script counts y from the top of the window while Input counts from the bottom, so the player
// flips it. The press and the release need a frame each, and the release reports the same point.
TEST_F(ScriptPlay, TapGoesDownThenUpNextFrameInScreenSpace) {
    ScriptPlayer player = Player("at 1 tap 270 100\n", {540, 960});
    std::vector<std::string> mouse;
    for (double now : {0.5, 1.0, 1.1, 1.2}) {
        Frame(player, now);
        mouse.push_back(Mouse());
    }
    // 100 pixels from the top of a 960-pixel window is 860 from the bottom.
    EXPECT_EQ(mouse, (std::vector<std::string>{"-", "down@270,860", "up@270,860", "-"}));
    EXPECT_TRUE(player.finished());

    // The window height is the caller's.
    Input::Reset();
    ScriptPlayer small = Player("at 0 tap 10 100\n", {200, 400});
    Frame(small, 0.0);
    EXPECT_EQ(Mouse(), "down@10,300");
}

TEST_F(ScriptPlay, DragHoldsTheFingerAlongItsLineAndLiftsAFrameAfterItsEnd) {
    // From 100 to 400 pixels from the top over 0.2 s, then a tap that waits for the finger.
    ScriptPlayer player = Player("at 1 drag 270 100 270 400 0.2\n"
                                 "at 1 tap 10 10\n",
                                 {540, 960});
    std::vector<std::string> mouse;
    // At 1.1 half of the 0.2 seconds is gone, so the finger is 100 + 150 = 250 from the top, which
    // is 710 from the bottom. At 1.2 it is at the end, 560, but still held; it lifts at 1.3. The
    // tap was due at 1 as well and goes down only at 1.4, a frame after the lift.
    for (double now : {1.0, 1.1, 1.2, 1.3, 1.4, 1.5}) {
        Frame(player, now);
        mouse.push_back(Mouse());
    }
    EXPECT_EQ(mouse, (std::vector<std::string>{"down@270,860", "held@270,710", "held@270,560", "up@270,560",
                                               "down@10,950", "up@10,950"}));
    EXPECT_TRUE(player.finished());

    // No time at all: the whole way in the next frame; a point outside the window is refused untouched.
    Input::Reset();
    // A drag of zero seconds must not divide its way to a position: it presses at its start, is at
    // its end in the next frame and lifts in the one after. The second line waits all that time,
    // so its error shows only at 0.3, where the end at x 600 is found to lie beyond the width of
    // 540.
    ScriptPlayer quick = Player("at 0 drag 10 10 20 20 0\nat 0 drag 10 10 600 20 1\n", {540, 960});
    EXPECT_TRUE(Frame(quick, 0.0));
    Frame(quick, 0.1);
    EXPECT_EQ(Mouse(), "held@20,940");
    EXPECT_TRUE(Frame(quick, 0.2));
    EXPECT_EQ(Mouse(), "up@20,940");
    EXPECT_FALSE(Frame(quick, 0.3)) << "the second drag is refused once the first has lifted";
    EXPECT_EQ(quick.errors(),
              (std::vector<std::string>{"s.txt:2: drag (600, 20) is outside the window (540, 960)"}));
}

TEST_F(ScriptPlay, TapCellResolvesThroughTheBoard) {
    ScriptPlayer player = Player("at 0 tap-cell 2 3\n");
    Frame(player, 0.0);
    EXPECT_EQ(trace, std::vector<std::string>{"cell 2,3"});
    // Unlike a plain tap, this point already counts from the bottom. Flipping it again would put
    // the press at 730 instead of 230.
    EXPECT_EQ(Mouse(), "down@120,230") << "the board's screen point is used as it is";
    // One tap shows both as the mouse button and as a touch, so code that reads either sees it.
    // The script is finished only once the finger has ended its touch.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(player.finished()) << "the finger is still down";
    Frame(player, 0.1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(player.finished());
}

// There is one finger, so the second tap waits until the first has been released and a new frame
// has begun. Lines behind a waiting line wait too, even an event that needs no finger, which keeps
// the file's order. The cell is looked up in the frame of its own tap, so it is resolved against
// the board as it stands then.
TEST_F(ScriptPlay, TapsDueTogetherTakeTurnsAndLaterLinesWait) {
    ScriptPlayer player = Player("at 1 tap 10 10\n"
                                 "at 1 tap-cell 0 0\n"
                                 "at 1 event After\n");
    std::vector<std::string> frames;
    for (double now : {1.0, 1.1, 1.2, 1.3}) {
        trace.clear();
        Frame(player, now);
        // The mouse state is put first for easy comparison; the order within this string does not
        // tell whether the press or the event came first.
        std::string fired = Mouse();
        for (const auto& t : trace)
            fired += " " + t;
        frames.push_back(fired);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"down@10,950", "up@10,950",
                                                "down@100,200 cell 0,0 event After", "up@100,200"}));
}

// A second press of the same key can't be seen until the first has been released, so it holds back
// the lines behind it. At 0.2 the repeated Escape goes down, and Space, being another key, follows
// in the same frame.
TEST_F(ScriptPlay, KeyPressLastsOneFrame) {
    ScriptPlayer player = Player("at 0 key Escape\nat 0 key Escape\nat 0 key Space\n");
    Frame(player, 0.0);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "Space waits behind the second Escape";
    Frame(player, 0.1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Frame(player, 0.2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the repeat comes once the first is released";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frame(player, 0.3);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlay, LinesThatCannotBeCarriedOutAreErrorsAndPlayGoesOn) {
    ScriptPlayer player = Player("at 0 tap-cell 9 9\n"
                                 "at 0 click Missing\n"
                                 "at 1 tap 600 10\n"
                                 "at 1 event Still\n");
    // The result speaks for this frame alone. Two lines fail here, one fails at 1.0, and the frame
    // at 2.0 returns true again although the errors gathered so far stay in the list.
    EXPECT_FALSE(Frame(player, 0.0));
    EXPECT_EQ(Input::touchCount(), 0) << "nothing is tapped for a cell that is not there";
    EXPECT_FALSE(Frame(player, 1.0));
    EXPECT_TRUE(Frame(player, 2.0));
    EXPECT_EQ(player.errors(), (std::vector<std::string>{
                                   "s.txt:1: tap-cell: no board cell 9 9 to tap",
                                   "s.txt:2: click: no visible, interactable button 'Missing'",
                                   "s.txt:3: tap (600, 10) is outside the window (540, 960)",
                               }));
    // The event stands behind the refused tap, so its firing shows that a failed line is passed
    // over and neither retried nor allowed to end the script.
    EXPECT_EQ(trace.back(), "event Still");
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlay, MissingHooksAreErrorsNotCrashes) {
    // The hooks are left unset, and calling an empty std::function would throw, so the player has
    // to test each one first. A missing hook gives the same message as a hook that refuses, for
    // the cell and the button. All four lines are due at 0 and all four report, so one failure
    // doesn't keep the rest from being tried.
    ScriptPlayer player(MustParse("at 0 tap-cell 1 1\nat 0 click Next\nat 0 event E\nat 0 ab-test AB_1 0\n"),
                        ScriptHooks{});
    EXPECT_FALSE(player.Update(0.0));
    EXPECT_EQ(player.errors(), (std::vector<std::string>{
                                   "s.txt:1: tap-cell: no board cell 1 1 to tap",
                                   "s.txt:2: click: no visible, interactable button 'Next'",
                                   "s.txt:3: event: this run cannot raise events",
                                   "s.txt:4: ab-test: no A/B test 'AB_1' with a variant 0",
                               }));
}

} // namespace
