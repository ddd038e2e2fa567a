#include "bars/model/BarLayoutSnapshot.h"

#include <sstream>

#include "bars/model/Bar.h"
#include "bars/model/BarManager.h"
#include "bars/model/DockControl.h"

namespace lindora {

BarLayoutSnapshot BarLayoutSnapshot::of(const BarManager& manager) {
    BarLayoutSnapshot out;
    for (CollectionItem* item : manager.bars().items()) {
        const auto* bar = static_cast<const Bar*>(item);
        BarPlacement p;
        p.name = bar->name();
        p.dockingStyle = bar->dockingStyle();
        if (const DockControl* site = bar->dockControl(); site && !manager.bars().isBuiltInDock(site))
            p.site = site->name();
        p.row = bar->row();
        p.docked = {bar->dockedLeft(), bar->dockedTop()};
        p.floating = Rect::fromSize(bar->floatLeft(), bar->floatTop(), bar->floatClientWidth(), bar->floatClientHeight());
        p.visible = bar->visible();
        p.hidden = bar->hidden();
        out.bars.push_back(p);
    }
    return out;
}

const BarPlacement* BarLayoutSnapshot::find(const std::string& name) const {
    for (const BarPlacement& p : bars)
        if (p.name == name) return &p;
    return nullptr;
}

std::string BarLayoutSnapshot::text() const {
    static const char* const styles[] = {"floating", "left", "top", "right", "bottom"};
    std::ostringstream out;
    for (const BarPlacement& p : bars) {
        out << p.name << ": " << styles[static_cast<int>(p.dockingStyle)];
        if (!p.site.empty()) out << " in " << p.site;
        out << " row " << p.row << " at (" << p.docked.x << ", " << p.docked.y << ") float (" << p.floating.left
            << ", " << p.floating.top << ", " << p.floating.width() << " x " << p.floating.height() << ")"
            << (p.visible ? " visible" : " not visible") << (p.hidden ? " hidden" : "") << "\n";
    }
    return out.str();
}

}  // namespace lindora
