#include "bars/controls/SubMenuView.h"

#include "bars/controls/ItemControl.h"

namespace lindora {

void PaintSubMenu(Canvas& canvas, const BarItemControlPainter& p, const SubMenuScene& scene) {
    const BarManager* manager = scene.manager;
    p.drawSubmenuBackground(canvas, scene.frame.window, manager);
    p.drawSubmenuFrame(canvas, scene.frame);
    if (!scene.tearOffStrip.isEmpty()) p.drawTearOffStrip(canvas, scene.tearOffStrip, scene.tearOffHot, manager);
    for (const SubMenuScene::Entry& e : scene.entries) {
        if (!e.control) continue;
        if (!e.separator.isEmpty()) p.drawSubmenuSeparator(canvas, e.separator, e.control->drawContext());
        e.control->draw(canvas, e.rect, ItemDrawKind::Menu);
    }
    if (!scene.chevron.isEmpty()) {
        const Rect& r = scene.chevron;
        p.drawSubmenuBackground(canvas, r, manager);
        if (scene.chevronHot) {
            BarDrawContext context;
            context.manager = manager;
            context.inSubmenu = true;
            context.submenuItemHeight = scene.itemHeight;
            ItemDrawState state;
            state.rect = r;
            state.hot = true;
            state.context = &context;
            p.fillItemBackground(canvas, r, p.stateBrush(state), &context);
        }
        p.drawExpandChevron(canvas, r, scene.chevronHot);
    }
    for (const bool up : {true, false}) {
        const Rect& r = up ? scene.scrollUp : scene.scrollDown;
        if (r.isEmpty()) continue;
        p.drawSubmenuBackground(canvas, r, manager);
        p.drawSubmenuScrollArrow(canvas, r, up, scene.itemHeight);
    }
}

}  // namespace lindora
