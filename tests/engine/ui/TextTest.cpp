/*
 * Checks how a label is broken into lines, placed, sized and scaled, by reading the text runs that
 * the UI system puts in its draw list. One test installs an even font so that widths and heights
 * are simple sums; the other works with the built-in estimate. The font measure is global, so the
 * fixture keeps its id and uninstalls it at the end of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine::UI;

class TextTest : public UIFixture {
protected:
    void TearDown() override {
        FontMetrics::Uninstall(m_Metrics);
        UIFixture::TearDown();
    }
    // Every character 10 units wide, lines 20 tall, whatever the size: easy sums.
    void EvenFont() {
        // Both measures ignore the size passed in. Width counts code points rather than bytes, so
        // a multi-byte character is still 10 wide.
        m_Metrics = FontMetrics::Install(
            [](const std::string& s, int, bool) { return 10.0f * FontMetrics::CodePoints(s); },
            [](int, bool) { return 20.0f; });
    }
    std::vector<UITextRun> Runs() {
        UIDrawList list;
        UISystem::BuildDrawList(list);
        return list.texts;
    }
    int m_Metrics = 0;
};

TEST_F(TextTest, WrapsAtSpacesAndSetsLinesByAlignment) {
    EvenFont();
    // 100 units wide, 100 tall, centred: pixels x 220..320, y 430..530.
    auto* text = Box("Label", {0, 0}, {100, 100})->AddComponent<Text>("one two three\nfour", 18);
    struct Case {
        TextAnchor align;
        engine::UI::TextAlign h;
        // Three lines of 20 make a block of 60 in a box of 100. The first line starts at 430, at
        // 430 + 40 / 2 = 450, or at 530 - 60 = 470.
        float firstTop;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, engine::UI::TextAlign::Left, 430},
        {TextAnchor::MiddleCenter, engine::UI::TextAlign::Center, 480 - 30},
        {TextAnchor::LowerRight, engine::UI::TextAlign::Right, 530 - 60},
    };
    for (const Case& c : cases) {
        text->alignment = c.align;
        const auto runs = Runs();
        ASSERT_EQ(3u, runs.size());
        // "one two" is 70 wide, and adding " three" would make 130, over the 100 available. The
        // line feed breaks whatever the width.
        EXPECT_EQ("one two", runs[0].text);
        EXPECT_EQ("three", runs[1].text);
        EXPECT_EQ("four", runs[2].text);
        EXPECT_EQ(c.h, runs[0].align);
        EXPECT_FLOAT_EQ(c.firstTop, runs[0].y);
        EXPECT_FLOAT_EQ(c.firstTop + 20, runs[1].y);
        // A run carries the whole box, x 220 and width 100, for each alignment; the align value
        // tells the drawer where the text goes in it.
        EXPECT_FLOAT_EQ(220, runs[0].x);
        EXPECT_FLOAT_EQ(100, runs[0].w);
        EXPECT_EQ(18, runs[0].pixelSize);
    }
    // With overflow only the line feed breaks, so the widest line is "one two three" at 13 * 10.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(2u, Runs().size());
    EXPECT_FLOAT_EQ(130, text->preferredWidth());
}

TEST_F(TextTest, BestFitAndScaledCanvas) {
    auto* text = Box("Title", {0, 0}, {120, 30})->AddComponent<Text>("Level Complete");
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    text->resizeTextMaxSize = 40;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    // The estimate: 14 characters * 0.6 * size <= 120 gives size 14; lines 1.2 * size <= 30.
    const Text::Layout layout = text->LayoutFor({120, 30});
    // Width decides: 120 / 8.4 is 14.28, rounded down, while the height would allow 25.
    EXPECT_EQ(14, layout.fontSize);
    EXPECT_LE(layout.widths[0], 120.0f);

    text->resizeTextForBestFit = false;
    text->fontSize = 20;
    text->SetColor(engine::Color::FromBytes(255, 0, 0, 255));
    // Twice the 540 x 960 display gives the canvas scale of 2, so size 20 is drawn at 40. The
    // fixture's TearDown puts the display size back.
    engine::Camera::SetDisplaySize(1080, 1920);
    const auto runs = Runs();
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ(40, runs[0].pixelSize) << "drawn at twice the size on a canvas scaled by 2";
    EXPECT_EQ(255, runs[0].r);
    text->SetText("");
    EXPECT_TRUE(Runs().empty());
}

} // namespace
} // namespace enginetest
