#include "bars/controls/SubMenuLayout.h"

namespace lindora {

namespace {

SubMenuLayout placeIn(const std::vector<SubMenuEntry>& entries, int scrollIndex, const Rect& area, int separatorHeight) {
    SubMenuLayout out;
    out.rects.assign(entries.size(), Rect());
    out.separators.assign(entries.size(), Rect());
    int y = area.top;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<int>(i) < scrollIndex || out.moreBelow) continue;
        const SubMenuEntry& e = entries[i];
        const int separator = e.beginGroup && !out.shown.empty() ? separatorHeight : 0;
        // The first entry shows even when it does not fit.
        if (!out.shown.empty() && y + separator + e.height > area.bottom) {
            out.moreBelow = true;
            continue;
        }
        y += separator;
        if (separator) out.separators[i] = {area.left, y - separator, area.right, y};
        out.rects[i] = {area.left, y, area.right, y + e.height};
        y += e.height;
        out.shown.push_back(static_cast<int>(i));
    }
    return out;
}

}  // namespace

SubMenuLayout SubMenuLayout::place(const std::vector<SubMenuEntry>& entries, int scrollIndex, const Rect& area,
                                   const Rect& shorter, int separatorHeight) {
    SubMenuLayout out = placeIn(entries, scrollIndex, area, separatorHeight);
    return out.moreBelow ? placeIn(entries, scrollIndex, shorter, separatorHeight) : out;
}

}  // namespace lindora
