// A toolbar laid out from item sizes alone, with no window: the main toolbar's items (Login,
// Auto Login, the Help group, Exit and the right-aligned progress item) on one line with and
// without the mark, cut short, and wrapped onto three lines, where the Help group backs off to
// the next line whole and a separator runs across the bar above it.
#include <gtest/gtest.h>

#include "bars/controls/ToolbarLayout.h"

namespace lindora::test {
namespace {

using Item = ToolbarLayout::Item;
constexpr int kSeparator = 5;

const std::vector<Item> kMainToolbar{
    {60, 22, false, iaLeft},   // Login
    {70, 22, false, iaLeft},   // Auto Login
    {55, 22, true, iaLeft},    // Help, a group of its own
    {45, 22, false, iaLeft},   // Exit
    {150, 12, false, iaRight}, // the progress item
};

ToolbarLayout::Shape shape(Size client, bool multiLine, bool mark) {
    ToolbarLayout::Shape s;
    s.client = client;
    s.multiLine = multiLine;
    s.mark = mark;
    s.separator = kSeparator;
    return s;
}

TEST(ToolbarLayout, OneLineWithTheProgressItemAtItsEndAndTheMarkAfterIt) {
    for (const bool mark : {false, true}) {
        SCOPED_TRACE(mark ? "with the mark" : "without the mark");
        const ToolbarLayout::Placed p = ToolbarLayout::place(kMainToolbar, {}, shape({500, 22}, false, mark));
        const int end = mark ? 489 : 500;
        EXPECT_EQ(p.rects, (std::vector<Rect>{{0, 0, 60, 22},
                                              {60, 0, 130, 22},
                                              {135, 0, 190, 22},  // after the separator
                                              {190, 0, 235, 22},
                                              {end - 150, 5, end, 17}}));  // centred across the line
        EXPECT_EQ(p.lastInRow, (std::vector<bool>{false, false, false, false, true}));
        EXPECT_FALSE(p.cut);
        EXPECT_FALSE(p.alignedBeforeEnd);
    }
    EXPECT_EQ(ToolbarLayout::markRect({500, 22}, true), Rect(489, 0, 500, 22));
    EXPECT_EQ(ToolbarLayout::markRect({26, 300}, false), Rect(0, 289, 26, 300));
}

TEST(ToolbarLayout, AShortSingleLineIsCutAfterTheLastItemThatFits) {
    const ToolbarLayout::Line line = ToolbarLayout::singleLine(kMainToolbar, 200, kSeparator);
    EXPECT_EQ(line.length, 190);
    EXPECT_FALSE(line.allFit);
    EXPECT_EQ(ToolbarLayout::singleLine(kMainToolbar, 1000, kSeparator).length, 385);
    EXPECT_EQ(ToolbarLayout::singleLine(kMainToolbar, 10, kSeparator).length, 60) << "the first item always shows";

    // Help would end at 190, but the mark takes the last 11 pixels of the 200.
    const ToolbarLayout::Placed p = ToolbarLayout::place(kMainToolbar, {}, shape({200, 22}, false, true));
    EXPECT_TRUE(p.cut);
    EXPECT_EQ(p.lineLength, 189);
    EXPECT_EQ(p.rects[1], Rect(60, 0, 130, 22));
    for (std::size_t i : {2u, 3u, 4u}) EXPECT_TRUE(p.rects[i].isEmpty()) << i << " waits behind the mark";
    EXPECT_TRUE(p.lastInRow[1]);
    const ToolbarLayout::Placed noMark = ToolbarLayout::place(kMainToolbar, {}, shape({200, 22}, false, false));
    EXPECT_EQ(noMark.rects[2], Rect(135, 0, 190, 22)) << "without the mark Help fits";
}

TEST(ToolbarLayout, WrappedTheHelpGroupBacksOffWholeAndASeparatorRunsAboveIt) {
    // At 200 pixels Exit does not fit after Help: the line breaks before Help's group instead.
    const ToolbarLayout::Wrapped w = ToolbarLayout::wrap(kMainToolbar, 200, kSeparator);
    EXPECT_EQ(w.breakBefore, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(w.longest, 150);
    EXPECT_EQ(w.thickness, 22 + kSeparator + 22 + 12);

    const ToolbarLayout::Placed p = ToolbarLayout::place(kMainToolbar, w.breakBefore, shape({200, 61}, true, false));
    EXPECT_EQ(p.rects, (std::vector<Rect>{{0, 0, 60, 22},
                                          {60, 0, 130, 22},
                                          {0, 27, 55, 49},  // the second line, after the separator
                                          {55, 27, 100, 49},
                                          {50, 49, 200, 61}}));  // right-aligned on the third line
    EXPECT_EQ(p.lastInRow, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(p.separators[2], Rect(0, 22, 200, 27)) << "across the bar between the first two lines";
    for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_TRUE(p.separators[i].isEmpty()) << i;
}

TEST(ToolbarLayout, OnAVerticalBarTheLinesAreColumnsFromTheRight) {
    const std::vector<Item> items{{22, 23, false, iaLeft}, {22, 23, false, iaLeft}, {22, 23, true, iaLeft}};
    ToolbarLayout::Shape s = shape({51, 50}, true, false);
    s.horizontal = false;
    const ToolbarLayout::Wrapped w = ToolbarLayout::wrap(items, 50, kSeparator);
    const ToolbarLayout::Placed p = ToolbarLayout::place(items, w.breakBefore, s);
    EXPECT_EQ(p.rects[0], Rect(28, 0, 51, 22));
    EXPECT_EQ(p.rects[1], Rect(28, 22, 51, 44));
    EXPECT_EQ(p.rects[2], Rect(0, 0, 23, 22)) << "the group's column left of the first";
    EXPECT_EQ(p.separators[2], Rect(23, 0, 28, 50));
}

}  // namespace
}  // namespace lindora::test
