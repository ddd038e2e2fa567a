#pragma once
// What a submenu shows, as values, and the drawing of it through the manager's painter: the
// background and frame (with the joint to the item it dropped from), the tear-off strip, each
// laid-out entry with the separator above it, the chevron of a collapsed menu and the two
// scroll areas. The submenu control fills the scene from its layout; tests can fill one alone.
#include <vector>

#include "bars/painters/BarItemControlPainter.h"
#include "gfx/Canvas.h"

namespace lindora {

class BarManager;
class ItemControl;

struct SubMenuScene {
    struct Entry {
        ItemControl* control = nullptr;
        Rect rect;
        Rect separator;  // above it, or empty
    };
    const BarManager* manager = nullptr;
    SubmenuFrameParams frame;  // frame.window is the whole menu at its full size
    Rect tearOffStrip;
    bool tearOffHot = false;
    std::vector<Entry> entries;
    Rect chevron;
    bool chevronHot = false;
    Rect scrollUp, scrollDown;
    int itemHeight = 0;
};

void PaintSubMenu(Canvas& canvas, const BarItemControlPainter& painter, const SubMenuScene& scene);

}  // namespace lindora
