// The main window's toolbar as its real windows draw it on the offscreen screen, in the flat,
// standard and enhanced looks: idle, Login hot, Auto Login down, Auto Login down and hot, and
// Help open with its submenu window below it. Beside the comparison with the reference image,
// each picture is checked for what a person would see, without asking the painter:
//   - every button face is one colour between its one-pixel frame and its content (glyph and
//     caption), whatever the state;
//   - where the open Help item meets its submenu, the joint is the item's face: no frame line
//     runs across the shared edge in the flat look, and the submenu's edge under the item takes
//     the item's face colour in every look;
//   - the captions along the bar sit on one baseline (a pressed or checked caption one pixel
//     lower where the look shifts it);
//   - the toolbar and the submenu paint every pixel of their windows.
// The regions come from the item rectangles and the pixel rules of the looks (a one-pixel
// frame, the glyph area as wide as the manager's button); the colours are read from the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bars/MainToolbarWindowTest.h"
#include "bars/controls/BarControl.h"
#include "bars/controls/BarControls.h"
#include "bars/controls/BarSubItemControl.h"
#include "bars/controls/ItemControl.h"
#include "bars/controls/SubMenuControl.h"
#include "bars/model/BarItemLinks.h"
#include "bars/painters/PainterTestSupport.h"
#include "base/FormDescription.h"
#include "gfx/Canvas.h"
#include "gfx/PersistentGraphics.h"
#include "support/PictureChecks.h"
#include "support/ReferencePicture.h"
#include "ui/WindowSystem.h"

namespace lindora::test {
namespace {

const std::string kReference =
    std::string(LINDORA_SOURCE_DIR) + "/tests/bars/controls/reference/main-toolbar-states.png";

class MainToolbarPictureTest : public MainToolbarWindowTest {
protected:
    void SetUp() override {
        MainToolbarWindowTest::SetUp();
        addMenuGlyphs();
        windowSystem().processMessages();
    }

    BarButton* autoLogin() { return dynamic_cast<BarButton*>(item("btnAutoLogin")); }
    // The item's rectangle on the screen.
    Rect onScreen(const char* name) { return toolbar().Window::clientToScreen(control(name).itemRect()); }
    SubMenuControl* helpMenu() {
        auto* help = dynamic_cast<BarSubItemControl*>(&control("BarSubItem1"));
        return help ? dynamic_cast<SubMenuControl*>(help->subMenuControl()) : nullptr;
    }

    void hover(const char* name) {
        const Rect r = onScreen(name);
        platform().input().mouseMove(Point(r.left + 3, r.bottom - 3));
        windowSystem().processMessages();
        toolbar().setSelectedControl(&control(name));
    }
    void openHelp() {
        const Rect r = onScreen("BarSubItem1");
        platform().input().click(Point(r.left + 3, r.bottom - 3));
        windowSystem().processMessages();
    }
    void reset() {
        toolbar().hideAll();
        toolbar().setSelectedControl(nullptr);
        platform().input().mouseMove(Point(5, 5));
        autoLogin()->setDown(false);
        windowSystem().processMessages();
    }

    Bitmap grab() {
        windowSystem().paintPending();
        return platform().screen().grabScreen();
    }

    // The face inside the item's one-pixel frame.
    Rect face(const char* name) { return onScreen(name).inflated(-1, -1); }
    // The caption's baseline; the caption starts after the glyph area, as wide as the
    // manager's button.
    int baseline(const Bitmap& s, const char* name) {
        const Rect f = face(name);
        const bool glyph = item(name)->imageIndex() >= 0;
        const std::optional<int> line =
            pictures::captionBaseline(s, {glyph ? onScreen(name).left + m().buttonWidth() : f.left, f.top, f.right, f.bottom});
        EXPECT_TRUE(line.has_value()) << name << " shows no caption";
        return line.value_or(-1);
    }

    // One picture of each state, and the checks on it.
    Bitmap checkStates(BarManagerStyle style, const std::string& look) {
        m().setStyle(style);
        windowSystem().processMessages();
        const int shift = style == bmsFlat ? 0 : 1;  // the looks that push a pressed or checked button in
        const char* captions[] = {"btnLogin", "btnAutoLogin", "BarSubItem1", "btnExit"};
        std::vector<Bitmap> rows;
        const Rect bar = toolbar().windowRectOnScreen();
        // Kept for the reference: the bar's start with Login to Exit (and the open submenu).
        auto keep = [&](const Bitmap& s, int height) {
            Bitmap row(std::min(bar.width(), 300), height);
            Canvas(row).copyRect(row.bounds(), s, Rect(bar.topLeft(), row.size()));
            rows.push_back(std::move(row));
        };

        reset();
        const Bitmap idle = grab();
        {
            const Bitmap& s = idle;
            std::map<std::string, int> lines;
            for (const char* name : captions) {
                EXPECT_TRUE(pictures::uniformFace(s, face(name))) << look << " idle: " << name;
                lines[name] = baseline(s, name);
            }
            for (const char* name : captions)
                EXPECT_EQ(lines[name], lines["btnLogin"]) << look << " idle: " << name << "'s baseline";
            EXPECT_TRUE(pictures::paintsEveryPixel(toolbar())) << look << " toolbar";
            keep(s, bar.height());
        }
        struct State {
            const char* hot;
            bool autoLoginDown;
            const char* name;
        };
        for (const State& st : {State{"btnLogin", false, "Login hot"}, State{nullptr, true, "Auto Login down"},
                                State{"btnAutoLogin", true, "Auto Login down and hot"}}) {
            reset();
            autoLogin()->setDown(st.autoLoginDown);
            if (st.hot) hover(st.hot);
            const Bitmap s = grab();
            const std::string state = look + " " + st.name;
            for (const char* name : captions) {
                EXPECT_TRUE(pictures::uniformFace(s, face(name))) << state << ": " << name;
                if ((st.hot && std::string(name) == st.hot) || (st.autoLoginDown && std::string(name) == "btnAutoLogin"))
                    EXPECT_FALSE(s.copy(onScreen(name)) == idle.copy(onScreen(name))) << state << ": " << name << " looks idle";
            }
            const int base = baseline(s, "btnExit");
            const int autoLogin = baseline(s, "btnAutoLogin");
            EXPECT_EQ(baseline(s, "btnLogin"), base) << state;
            EXPECT_EQ(baseline(s, "BarSubItem1"), base) << state;
            EXPECT_EQ(autoLogin, base + (st.autoLoginDown ? shift : 0)) << state << ": Auto Login's baseline";
            EXPECT_TRUE(pictures::paintsEveryPixel(toolbar())) << state;
            keep(s, bar.height());
        }

        // Help open: the item and its submenu form one shape.
        reset();
        openHelp();
        SubMenuControl* menu = helpMenu();
        EXPECT_NE(menu, nullptr) << look << ": Help did not open";
        if (!menu) return {};
        const Bitmap s = grab();
        const Rect help = onScreen("BarSubItem1");
        const Rect below = menu->window()->windowRectOnScreen();
        EXPECT_EQ(below.top, help.bottom) << look << ": the submenu opens right under Help";
        pictures::Fill fill;
        EXPECT_TRUE(pictures::uniformFace(s, face("BarSubItem1"), &fill)) << look << " Help open";
        const std::uint32_t helpFace = fill.at(0, 0);
        // The stretch both share, less each one's outer column.
        const int left = std::max(help.left, below.left) + 1, right = std::min(help.right, below.right) - 1;
        EXPECT_TRUE(pictures::allOf(s, {left, below.top, right, below.top + 1}, helpFace))
            << look << ": the submenu's edge under Help is Help's face";
        if (style == bmsFlat) {
            EXPECT_NE(pictures::rgb(s, help.left, help.top + help.height() / 2), helpFace) << "Help is framed";
            EXPECT_TRUE(pictures::allOf(s, {left, help.bottom - 1, right, help.bottom}, helpFace))
                << look << ": no frame line between Help and its submenu";
        }
        // The pointer on About keeps the two joined.
        const Rect about = menu->window()->clientToScreen(menu->itemLinks().visibleLinks()[1]->itemRect());
        platform().input().mouseMove(Point(about.left + 30, about.top + 5));
        windowSystem().processMessages();
        EXPECT_EQ(helpMenu(), menu);
        const Bitmap moved = grab();
        const std::uint32_t stillFace = pictures::rgb(moved, help.left + 1, help.top + 1);
        EXPECT_TRUE(pictures::allOf(moved, {left, below.top, right, below.top + 1}, stillFace))
            << look << ": with the pointer in the submenu, its edge under Help is Help's face";
        EXPECT_TRUE(pictures::paintsEveryPixel(toolbar())) << look << " toolbar with Help open";
        EXPECT_TRUE(pictures::paintsEveryPixel(*menu->window())) << look << " Help submenu";
        keep(s, below.bottom - bar.top + 6);
        reset();

        int height = 0, width = 0;
        for (const Bitmap& b : rows) height += b.height() + 4, width = std::max(width, b.width());
        Bitmap sheet(width, height - 4, clWhite);
        Canvas c(sheet);
        int y = 0;
        for (const Bitmap& b : rows) {
            c.copyRect(Rect(Point{0, y}, b.size()), b, b.bounds());
            y += b.height() + 4;
        }
        return sheet;
    }
};

TEST_F(MainToolbarPictureTest, EachLookDrawsUniformFacesJoinedMenusAndOneBaseline) {
    SchemeGuard classic;
    std::vector<Bitmap> looks;
    looks.push_back(checkStates(bmsFlat, "flat"));
    looks.push_back(checkStates(bmsStandard, "standard"));
    looks.push_back(checkStates(bmsEnhanced, "enhanced"));
    int width = 0, height = 0;
    for (const Bitmap& b : looks) width += b.width() + 8, height = std::max(height, b.height());
    Bitmap sheet(width - 8, height, clWhite);
    Canvas c(sheet);
    int x = 0;
    for (const Bitmap& b : looks) {
        c.copyRect(Rect(Point{x, 0}, b.size()), b, b.bounds());
        x += b.width() + 8;
    }
    expectMatchesReference(sheet, kReference, "main-toolbar-states");
}

}  // namespace
}  // namespace lindora::test
