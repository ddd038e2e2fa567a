#pragma once
// The bars' layout as a value: for each bar of a manager, where it is (its dock and row and
// its offset there, or its floating rectangle) and whether it shows. It is read from the bars'
// own properties, which stay the one truth: the docks and floating windows store them on every
// move. Layout persistence saves it and tests compare it.
#include <string>
#include <vector>

#include "bars/model/BarTypes.h"
#include "gfx/Geometry.h"

namespace lindora {

class BarManager;

struct BarPlacement {
    std::string name;
    BarDockingStyle dockingStyle = dsNone;  // dsNone: floating
    // The placed site the bar docks in, by name; empty for the manager's edge sites.
    std::string site;
    int row = 0;
    Point docked;    // DockedLeft, DockedTop: the bar's place in its site
    Rect floating;   // FloatLeft, FloatTop and the floating client size, on the screen
    bool visible = false;
    bool hidden = false;
    bool operator==(const BarPlacement&) const = default;
};

struct BarLayoutSnapshot {
    std::vector<BarPlacement> bars;  // in the manager's bar order

    static BarLayoutSnapshot of(const BarManager& manager);
    const BarPlacement* find(const std::string& name) const;
    // One line a bar, for messages and for comparing by eye.
    std::string text() const;
    bool operator==(const BarLayoutSnapshot&) const = default;
};

}  // namespace lindora
