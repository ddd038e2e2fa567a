// The floating bar's frame with no window: the close button's place, what each part of the
// frame hits, and where a dragged edge puts a bar whose size follows a layout.
#include <gtest/gtest.h>

#include "bars/controls/FloatingBarFrame.h"
#include "ui/Messages.h"

namespace lindora::test {
namespace {

// A 100 x 60 window: a 3-pixel border, a 14-pixel caption, a 12 x 14 close button.
FloatingBarFrame::Metrics metrics(bool closeButton = true) {
    FloatingBarFrame::Metrics m;
    m.border = {3, 3, 3, 3};
    m.captionHeight = 14;
    m.captionButton = {12, 14};
    m.closeButton = closeButton;
    return m;
}
constexpr Size kWindow{100, 60};
constexpr Rect kClient{3, 17, 97, 57};

TEST(FloatingBarFrameAlone, EachPartOfTheFrameHitsWhatItShows) {
    EXPECT_EQ(FloatingBarFrame::closeButton(kWindow, metrics()), Rect(85, 3, 97, 17));
    EXPECT_TRUE(FloatingBarFrame::closeButton(kWindow, metrics(false)).isEmpty());
    struct Case {
        Point at;
        int hit;
    } cases[] = {
        {{50, 30}, HTCLIENT}, {{90, 10}, HTCLOSE},  {{40, 10}, HTCAPTION}, {{1, 30}, HTLEFT},
        {{98, 30}, HTRIGHT},  {{50, 1}, HTTOP},     {{50, 58}, HTBOTTOM},
        // Corners belong to the edge beside them: the size follows the layout one axis at a time.
        {{0, 0}, HTLEFT},     {{99, 59}, HTRIGHT},  {{98, 1}, HTRIGHT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatingBarFrame::hitTest(c.at, kWindow, kClient, metrics()), c.hit)
            << "(" << c.at.x << ", " << c.at.y << ")";
    EXPECT_EQ(FloatingBarFrame::hitTest({90, 10}, kWindow, kClient, metrics(false)), HTCAPTION) << "no close button";
}

TEST(FloatingBarFrameAlone, ADraggedEdgeTakesTheSizeTheLayoutMakesAndKeepsTheOppositeEdge) {
    // Ten 20 x 20 items wrapped onto lines of the given length.
    FloatingBarFrame::Layout layout;
    layout.sizeForLength = [](int length) {
        const int perLine = std::max(1, length / 20);
        return Size{std::min(10, perLine) * 20, (10 + perLine - 1) / perLine * 20};
    };
    layout.minLength = 20;
    layout.fullLength = 200;
    const Rect frame{3, 17, 3, 3};
    const Rect start = Rect::fromSize(100, 100, 106, 60);  // five items a line, two lines
    // Wider by 43: 143 pixels of client hold seven items a line.
    EXPECT_EQ(FloatingBarFrame::boundsForEdge(HTRIGHT, start, {43, 0}, frame, layout),
              Rect::fromSize(100, 100, 146, 60));
    // From the left the right edge stays.
    EXPECT_EQ(FloatingBarFrame::boundsForEdge(HTLEFT, start, {-43, 0}, frame, layout), Rect(60, 100, 206, 160));
    // Taller: the shortest length whose lines fit 100 pixels is 40 (five lines of two).
    EXPECT_EQ(FloatingBarFrame::boundsForEdge(HTBOTTOM, start, {0, 60}, frame, layout), Rect::fromSize(100, 100, 46, 120));
    // From the top the bottom edge stays; asked shorter than one line, the bar takes one line.
    EXPECT_EQ(FloatingBarFrame::boundsForEdge(HTTOP, start, {0, 50}, frame, layout), Rect(100, 120, 306, 160));
}

}  // namespace
}  // namespace lindora::test
