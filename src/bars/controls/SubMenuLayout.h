#pragma once
// Where a submenu's entries go, with no window: the entries from the scroll index down into
// the items area, a separator before each group after the first shown entry, and what is left
// below the fold. Without the bottom scroll area first; when something is left below, again in
// the shorter area that leaves room for it.
#include <vector>

#include "gfx/Geometry.h"

namespace lindora {

struct SubMenuEntry {
    int height = 0;
    bool beginGroup = false;
};

struct SubMenuLayout {
    // Per entry: its rectangle, empty when scrolled away or below the fold.
    std::vector<Rect> rects;
    // Per entry: the separator above it, or empty.
    std::vector<Rect> separators;
    // The indices of the entries laid out, top to bottom.
    std::vector<int> shown;
    // Entries are left below the fold: the bottom scroll area shows.
    bool moreBelow = false;

    // `area` is the items area without the bottom scroll area, `shorter` with it.
    static SubMenuLayout place(const std::vector<SubMenuEntry>& entries, int scrollIndex, const Rect& area,
                               const Rect& shorter, int separatorHeight);
};

}  // namespace lindora
