// The submenu's parts alone: the layout of its entries (no window), the scroller with a fake
// menu, the scene drawn through a painter, and the host window with a fake delegate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bars/BarsTestSupport.h"
#include "bars/controls/SubMenuHostWindow.h"
#include "bars/controls/SubMenuLayout.h"
#include "bars/controls/SubMenuScroller.h"
#include "bars/controls/SubMenuView.h"
#include "bars/painters/PainterTestSupport.h"
#include "support/PictureChecks.h"
#include "ui/WindowSystem.h"

namespace lindora::test {
namespace {

// ---- layout

struct LayoutCase {
    const char* name;
    std::vector<SubMenuEntry> entries;
    int scrollIndex;
    int areaBottom;  // the area runs from 10; the shorter one ends 8 higher
    std::vector<int> shown;
    bool moreBelow;
    std::vector<Rect> rects;  // of the shown entries, in order
};

TEST(SubMenuLayout, EntriesGoDownTheAreaWithSeparatorsAndTheRestIsLeftBelow) {
    const int sep = 9;
    const std::vector<LayoutCase> cases{
        {"all fit", {{20, false}, {20, true}, {20, false}}, 0, 200, {0, 1, 2}, false,
         {{2, 10, 90, 30}, {2, 39, 90, 59}, {2, 59, 90, 79}}},
        {"a group first in view has no separator", {{20, true}, {20, false}}, 0, 200, {0, 1}, false,
         {{2, 10, 90, 30}, {2, 30, 90, 50}}},
        {"scrolled: the first shown entry's group loses its separator", {{20, false}, {20, true}, {20, false}}, 1,
         200, {1, 2}, false, {{2, 10, 90, 30}, {2, 30, 90, 50}}},
        {"cut: laid out again in the shorter area", {{20, false}, {20, false}, {20, false}, {20, false}}, 0, 75,
         {0, 1}, true, {{2, 10, 90, 30}, {2, 30, 90, 50}}},
        {"exactly full needs no scroll area", {{20, false}, {20, false}, {20, false}}, 0, 70, {0, 1, 2}, false,
         {{2, 10, 90, 30}, {2, 30, 90, 50}, {2, 50, 90, 70}}},
        {"a separator that does not fit cuts before its group", {{20, false}, {20, false}, {20, true}}, 0, 70,
         {0, 1}, true, {{2, 10, 90, 30}, {2, 30, 90, 50}}},
        {"the first entry shows even when too tall", {{100, false}, {20, false}}, 0, 50, {0}, true,
         {{2, 10, 90, 110}}},
        {"no entries", {}, 0, 100, {}, false, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SubMenuLayout l =
            SubMenuLayout::place(c.entries, c.scrollIndex, {2, 10, 90, c.areaBottom}, {2, 10, 90, c.areaBottom - 8}, sep);
        EXPECT_EQ(l.shown, c.shown);
        EXPECT_EQ(l.moreBelow, c.moreBelow);
        ASSERT_EQ(l.rects.size(), c.entries.size());
        std::vector<Rect> shownRects;
        for (int i : l.shown) shownRects.push_back(l.rects[static_cast<std::size_t>(i)]);
        EXPECT_EQ(shownRects, c.rects);
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const bool isShown = std::find(l.shown.begin(), l.shown.end(), static_cast<int>(i)) != l.shown.end();
            EXPECT_EQ(l.rects[i].isEmpty(), !isShown) << "entry " << i;
            // A separator sits right above its entry, as high as asked.
            if (!l.separators[i].isEmpty()) {
                EXPECT_EQ(l.separators[i].bottom, l.rects[i].top);
                EXPECT_EQ(l.separators[i].height(), sep);
            }
        }
    }
}

// ---- scroller

class FakeScrollMenu : public SubMenuScroller::Host {
public:
    void scrolled() override { log.push_back("scrolled to " + std::to_string(scroller.index())); }
    bool startScrollTimer() override {
        log.push_back("timer on");
        return hasWindow;
    }
    void stopScrollTimer() override { log.push_back("timer off"); }

    SubMenuScroller scroller{*this};
    std::vector<std::string> log;
    bool hasWindow = true;
};

TEST(SubMenuScroller, TheTimerStepsUntilTheEndAndStops) {
    FakeScrollMenu menu;
    menu.scroller.setMoreBelow(true);
    menu.scroller.start(false);
    EXPECT_TRUE(menu.scroller.scrolling());
    menu.scroller.start(false);  // already going that way: nothing new
    menu.scroller.tick();
    menu.scroller.setMoreBelow(false);  // the last entry came into view
    menu.scroller.tick();
    EXPECT_FALSE(menu.scroller.scrolling());
    EXPECT_EQ(menu.log, (std::vector<std::string>{"timer on", "scrolled to 1", "timer off"}));

    menu.log.clear();
    menu.scroller.start(true);
    menu.scroller.tick();
    menu.scroller.tick();
    EXPECT_EQ(menu.scroller.index(), 0);
    EXPECT_EQ(menu.log, (std::vector<std::string>{"timer on", "scrolled to 0", "timer off"}));
}

TEST(SubMenuScroller, WithoutAWindowNothingStartsAndStepsOnlyGoWhereThereIsMore) {
    FakeScrollMenu menu;
    menu.hasWindow = false;
    menu.scroller.start(true);
    EXPECT_FALSE(menu.scroller.scrolling());
    EXPECT_FALSE(menu.scroller.scrollBy(-1)) << "nothing above";
    EXPECT_FALSE(menu.scroller.scrollBy(1)) << "nothing below";
    EXPECT_FALSE(menu.scroller.scrollBy(0));
    menu.scroller.stop();  // harmless when not scrolling
    EXPECT_EQ(menu.log, (std::vector<std::string>{"timer on"}));
    EXPECT_EQ(SubMenuScroller::upArea(2, 10, 90, 20), Rect(2, 10, 90, 22));
    EXPECT_EQ(SubMenuScroller::downArea(2, 100, 90, 20), Rect(2, 88, 90, 100));
}

// ---- the scene

TEST(SubMenuView, TheSceneFillsTheMenuAndDrawsChevronAndArrowsInTheirPlaces) {
    SchemeGuard classic;
    const BarItemControlPainter& flat = PainterFor(BarPainterKind::Flat);
    SubMenuScene scene;
    scene.frame.window = {0, 0, 120, 100};
    scene.frame.leftStripBrush = Brush(clBtnFace);
    scene.scrollUp = SubMenuScroller::upArea(2, 1, 118, 20);
    scene.scrollDown = SubMenuScroller::downArea(2, 80, 118, 20);
    scene.chevron = {2, 85, 118, 99};
    scene.itemHeight = 20;
    auto render = [&](Color fill) {
        Bitmap b(120, 100, fill);
        Canvas c(b);
        PaintSubMenu(c, flat, scene);
        return b;
    };
    const Bitmap first = render(RGB(1, 2, 3)), second = render(RGB(250, 5, 250));
    EXPECT_TRUE(first == second) << "every pixel of the menu is painted";
    // Each arrow and the chevron put something darker than the menu inside their areas.
    const std::uint32_t background = pictures::rgb(first, 60, 50);
    for (const Rect& r : {scene.scrollUp, scene.scrollDown, scene.chevron}) {
        bool ink = false;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ink = ink || pictures::isInk(pictures::rgb(first, x, y), background);
        EXPECT_TRUE(ink) << pictures::where(r.topLeft());
    }
}

// ---- the host window

class FakeDelegate : public SubMenuHostWindow::Delegate {
public:
    void hostPaint(Canvas& canvas) override { ++paints; }
    void hostTimer(unsigned id) override { log.push_back("timer " + std::to_string(id)); }
    bool hostTakesMouse() const override { return takesMouse; }
    bool hostTakesRightButtonAsLeft() const override { return rootPopup; }
    void hostMouse(unsigned msg, Point client) override {
        log.push_back((msg == WM_LBUTTONDOWN ? "down " : msg == WM_LBUTTONUP ? "up " : "other ") +
                      pictures::where(client));
    }
    void hostMouseLeft() override {}
    void hostFocused(Window*) override { log.push_back("focused"); }
    void hostCaptureLost(WindowHandle) override {}

    std::vector<std::string> log;
    int paints = 0;
    bool takesMouse = true, rootPopup = false;
};

class SubMenuHostWindowTest : public BarsTest {};

TEST_F(SubMenuHostWindowTest, ItHandsItsInputOnAndIsNeverActivated) {
    FakeDelegate delegate;
    SubMenuHostWindow host(delegate);
    CreateParams cp;
    cp.bounds = Rect(10, 10, 110, 60);
    host.create(cp);
    EXPECT_TRUE(host.exStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(host.exStyle() & WS_EX_NOACTIVATE);
    EXPECT_TRUE(host.classStyle() & CS_SAVEBITS);
    EXPECT_EQ(host.send(WM_MOUSEACTIVATE), static_cast<LResult>(MA_NOACTIVATE));

    host.send(WM_LBUTTONDOWN, 0, makeLParam(5, 6));
    host.send(WM_RBUTTONUP, 0, makeLParam(7, 8));  // not a root popup: the right button is its own
    delegate.rootPopup = true;
    host.send(WM_RBUTTONUP, 0, makeLParam(7, 8));
    delegate.takesMouse = false;
    host.send(WM_LBUTTONUP, 0, makeLParam(9, 9));  // refused while another chain runs
    host.send(WM_TIMER, 3);
    host.send(WM_SETFOCUS);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"down (5, 6)", "up (7, 8)", "timer 3", "focused"}));
    host.show(false);
    host.invalidate();
    host.update();
    EXPECT_GT(delegate.paints, 0);
}

}  // namespace
}  // namespace lindora::test
