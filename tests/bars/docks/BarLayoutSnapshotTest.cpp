// The bars' layout as a value: read from the bars' properties, it agrees with where the windows
// really are, for bars in two docks and a floating one; a bar moved through its dock's own move
// operation shows in the snapshot at its window's new place, and nothing else changes.
#include <gtest/gtest.h>

#include "bars/controls/BarControl.h"
#include "bars/docks/DockSite.h"
#include "bars/model/Bar.h"
#include "bars/model/BarItemLinks.h"
#include "bars/model/BarLayoutSnapshot.h"
#include "bars/model/BarManager.h"
#include "bars/toolbar/ToolbarTestSupport.h"
#include "ui/WindowSystem.h"

namespace lindora::test {
namespace {

class BarLayoutSnapshotTest : public ToolbarWindowTest {
protected:
    Bar* bar(const std::string& caption, BarDockingStyle style) {
        Bar* b = addBar(caption);
        b->setName(caption);
        for (const char* c : {"One", "Two"}) {
            BarItemLink* link = b->itemLinks().add();
            link->setItem(addButton("b" + caption + c, c));
        }
        b->setDockingStyle(style);
        if (style == dsNone) {
            b->setFloatLeft(500);
            b->setFloatTop(400);
        }
        b->setVisible(true);
        return b;
    }
    BarControl& window(Bar* b) { return dynamic_cast<BarControl&>(*b->control()); }

    // Each bar's entry says where its window is.
    void expectAgreesWithTheWindows(const BarLayoutSnapshot& s) {
        for (Bar* b : {top, left, floating}) {
            const BarPlacement* p = s.find(b->name());
            ASSERT_NE(p, nullptr) << b->name();
            BarControl& w = window(b);
            ASSERT_TRUE(w.isWindowVisible()) << b->name();
            EXPECT_TRUE(p->visible);
            EXPECT_EQ(p->dockingStyle, w.dockingStyle()) << b->name();
            if (p->dockingStyle == dsNone) {
                EXPECT_EQ(p->floating, w.Window::clientToScreen(w.clientRect())) << b->name();
            } else {
                EXPECT_EQ(p->docked, w.bounds().topLeft()) << b->name();
                auto* site = dynamic_cast<DockSite*>(w.dockControl());
                ASSERT_NE(site, nullptr);
                EXPECT_EQ(p->row, site->rowIndexOf(w)) << b->name();
            }
        }
    }

    Bar *top = nullptr, *left = nullptr, *floating = nullptr;
};

TEST_F(BarLayoutSnapshotTest, ItAgreesWithTheWindowsBeforeAndAfterTheDockMovesABar) {
    top = bar("Top", dsTop);
    left = bar("Left", dsLeft);
    floating = bar("Floating", dsNone);
    windowSystem().processMessages();
    const BarLayoutSnapshot before = BarLayoutSnapshot::of(manager());
    ASSERT_EQ(before.bars.size(), 3u) << before.text();
    expectAgreesWithTheWindows(before);
    EXPECT_EQ(before.find("Floating")->floating.topLeft(), Point(500, 400));

    // The dock moves the top bar 60 pixels along its row.
    BarControl& w = window(top);
    auto& site = dynamic_cast<DockSite&>(*w.dockControl());
    const Point was = w.bounds().topLeft();
    site.moveBarControl(w, w.Window::clientToScreen(Point(60, 0)));
    windowSystem().processMessages();
    const BarLayoutSnapshot after = BarLayoutSnapshot::of(manager());
    expectAgreesWithTheWindows(after);
    EXPECT_NE(after.find("Top")->docked, before.find("Top")->docked) << after.text();
    EXPECT_GT(w.bounds().left, was.x);
    // Nothing else moved.
    EXPECT_EQ(*after.find("Left"), *before.find("Left"));
    EXPECT_EQ(*after.find("Floating"), *before.find("Floating"));
}

}  // namespace
}  // namespace lindora::test
