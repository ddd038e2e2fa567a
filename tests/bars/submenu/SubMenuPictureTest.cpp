// Submenus as the screen shows them with their shadows, compared pixel-exactly with the
// references beside this test: the main window's Help submenu (Home Page, a separator, About)
// idle and with About selected; the tear-off strip of a menu that can float, normal and hot, in
// the flat, standard and enhanced looks; an expanded menu whose links that a collapsed one
// hides show on the lighter band; and, in a large font, the glyphs StretchGlyphs grows with the
// menu's items. Each picture is also written into the current
// directory (NAME.png and a 3x enlargement) for looking at; set LINDORA_UPDATE_REFERENCES=1 to
// replace the references on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bars/painters/PainterTestSupport.h"
#include "bars/submenu/SubMenuTestSupport.h"
#include "gfx/Canvas.h"
#include "gfx/PersistentGraphics.h"
#include "support/PictureChecks.h"
#include "support/ReferencePicture.h"
#include "ui/WindowSystem.h"

namespace lindora::test {
namespace {

std::string referencePath(const std::string& name) {
    return std::string(LINDORA_SOURCE_DIR) + "/tests/bars/submenu/reference/" + name + ".png";
}

class SubMenuPictureTest : public SubMenuTest {
protected:
    void SetUp() override {
        SubMenuTest::SetUp();
        // imgMenu as the main window has it: About, Exit, Help, Login.
        auto* images = new ImageListComponent(&form());
        for (const char* name : {"about", "exit", "help", "login"})
            images->images().addPNG(std::string(LINDORA_SOURCE_DIR) + "/src/app/glyphs/" + name + ".png");
        manager().setImages(images);
        help->setImageIndex(2);
        about->setImageIndex(0);
        about->setPaintStyle(psCaptionGlyph);
    }

    // The screen around the menu: its shadow included, a margin of 4 pixels on the other sides.
    Bitmap grabMenu(const SubMenuControl& menu) {
        windowSystem().paintPending();
        const Bitmap screen = platform().screen().grabScreen();
        const Rect b = menu.bounds();
        const Rect area{b.left - 4, b.top - 4, b.right + 8, b.bottom + 8};
        Bitmap out(area.width(), area.height());
        Canvas(out).copyRect(out.bounds(), screen, area);
        return out;
    }

    // The pictures side by side, 8 pixels apart.
    static Bitmap sideBySide(const std::vector<Bitmap>& pictures) {
        int width = 0, height = 0;
        for (const Bitmap& b : pictures) {
            width += b.width() + 8;
            height = std::max(height, b.height());
        }
        Bitmap sheet(std::max(0, width - 8), height, clWhite);
        Canvas c(sheet);
        int x = 0;
        for (const Bitmap& b : pictures) {
            c.copyRect(Rect(Point{x, 0}, b.size()), b, b.bounds());
            x += b.width() + 8;
        }
        return sheet;
    }

    // Writes the sheet for looking at and compares it with its reference.
    static void expectMatchesReference(const Bitmap& sheet, const std::string& name) {
        test::expectMatchesReference(sheet, referencePath(name), name);
    }
};

TEST_F(SubMenuPictureTest, TheHelpSubmenuWithItsShadowMatchesTheReference) {
    SchemeGuard classic;
    SubMenuControl& menu = openFrom(help, {40, 30, 120, 52});
    const Bitmap idle = grabMenu(menu);
    EXPECT_TRUE(pictures::paintsEveryPixel(*menu.window()));
    BarItemLink* aboutLink = menu.itemLinks().visibleLinks()[1];
    menu.selectControl(dynamic_cast<ItemControl*>(aboutLink->control()));
    const Bitmap selected = grabMenu(menu);
    EXPECT_TRUE(pictures::paintsEveryPixel(*menu.window()));
    // The selected item is one face inside its frame, glyph band included (the raised glyph's
    // shadow reaches the band's last row, so the band is checked at its top-left); grabMenu's
    // picture starts 4 pixels before the menu.
    const Rect about = menu.window()->clientToScreen(aboutLink->itemRect()).translated(4 - menu.bounds().left,
                                                                                       4 - menu.bounds().top);
    pictures::Fill face;
    EXPECT_TRUE(pictures::uniformFace(selected, {about.left + about.height(), about.top + 1, about.right - 1,
                                                 about.bottom - 1}, &face));
    EXPECT_EQ(pictures::rgb(selected, about.left + 1, about.top + 1), face.at(0, 0)) << "the glyph band";

    expectMatchesReference(sideBySide({idle, selected}), "help-submenu");
}

TEST_F(SubMenuPictureTest, TheTearOffStripNormalAndHotInEachLook) {
    SchemeGuard classic;
    help->setDetachable(true);
    help->setDetachingBar(bar->index());
    std::vector<Bitmap> shots;
    for (BarManagerStyle style : {bmsFlat, bmsStandard, bmsEnhanced}) {
        manager().setStyle(style);
        SubMenuControl& menu = openFrom(help, {40, 30, 120, 52});
        ASSERT_FALSE(menu.tearOffRect().isEmpty());
        shots.push_back(grabMenu(menu));
        EXPECT_TRUE(pictures::paintsEveryPixel(*menu.window()));
        const Rect strip = menu.tearOffRect();
        menu.mouseMoved(Point((strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2));
        ASSERT_TRUE(menu.tearOffHot());
        shots.push_back(grabMenu(menu));
        menu.closeUp();
    }
    expectMatchesReference(sideBySide(shots), "tear-off-strip");
}

TEST_F(SubMenuPictureTest, AnExpandedMenuShowsTheRarelyUsedLinksOnTheLighterBand) {
    SchemeGuard classic;
    BarSubItem* sub = longMenu(5);
    // The second and third links were never used: a run of two in the middle of the menu.
    for (int i : {1, 2}) {
        sub->itemLinks().items(i)->setMostRecentlyUsed(false);
        sub->itemLinks().items(i)->resetRecentState();
    }
    SubMenuControl& menu = openFrom(sub, {40, 30, 120, 52});
    const Bitmap collapsed = grabMenu(menu);
    menu.expand();
    ASSERT_FALSE(menu.collapsed());
    ASSERT_TRUE(dynamic_cast<ItemControl*>(sub->itemLinks().items(1)->control())->rarelyUsed());
    const Bitmap expanded = grabMenu(menu);
    EXPECT_TRUE(pictures::paintsEveryPixel(*menu.window()));
    menu.selectControl(dynamic_cast<ItemControl*>(sub->itemLinks().items(2)->control()));
    const Bitmap selected = grabMenu(menu);
    expectMatchesReference(sideBySide({collapsed, expanded, selected}), "expanded-menu");
}

TEST_F(SubMenuPictureTest, InALargeFontStretchGlyphsGrowsTheGlyphsWithTheMenusItems) {
    SchemeGuard classic;
    manager().setScaled(false);  // the manager's own font, not the system's
    manager().font().setHeight(-32);
    // The ink of About's glyph in its band: what differs from the band's colour.
    auto glyphInk = [&](bool stretch) {
        manager().setStretchGlyphs(stretch);
        SubMenuControl& menu = openFrom(help, {40, 30, 120, 52});
        windowSystem().paintPending();
        const Bitmap screen = platform().screen().grabScreen();
        const Rect item = about->links().front()->itemRect();
        const Point origin = menu.clientToScreen(item.topLeft());
        const Rect band = Rect::fromSize(origin.x + 2, origin.y + 2, item.height() - 4, item.height() - 4);
        const Color background = screen.colorAt(band.left, band.top);
        Rect ink;
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x)
                if (screen.colorAt(x, y) != background) ink = ink.united({x, y, x + 1, y + 1});
        menu.closeUp();
        return ink;
    };
    const Rect natural = glyphInk(false);
    const Rect stretched = glyphInk(true);
    ASSERT_FALSE(natural.isEmpty());
    EXPECT_LE(natural.width(), 16);
    EXPECT_GE(stretched.width() * 2, natural.width() * 3) << "about 39/20 of the natural size";
    EXPECT_GE(stretched.height() * 2, natural.height() * 3);
}

}  // namespace
}  // namespace lindora::test
