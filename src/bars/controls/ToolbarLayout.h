#pragma once
// A toolbar's layout with no window: item sizes and the bar's shape in, rectangles out. It
// answers the three questions the toolbar window asks: how long one line of items is (and
// whether they all fit a given length), where lines break when the bar wraps (a group start
// that would be split off backs off to the group's start, so the group moves down whole), and
// where each item goes in a client area (lines stacked across the bar, items centred on their
// line, an iaRight / iaCenter / iaClient item at the line's end, the mark's strip kept free).
#include <vector>

#include "bars/model/BarTypes.h"
#include "gfx/Geometry.h"

namespace lindora {

class ToolbarLayout {
public:
    // The mark's length along the bar.
    static constexpr int MarkWidth = 11;

    // An item as measured along the bar (length) and across it (thickness).
    struct Item {
        int length = 0;
        int thickness = 0;
        bool beginGroup = false;
        BarItemAlign align = iaLeft;
    };

    struct Line {
        int length = 0;
        int thickness = 0;
        bool allFit = true;
    };
    // The items one after another as far as they fit `available` (the first always does).
    static Line singleLine(const std::vector<Item>& items, int available, int separator);

    struct Wrapped {
        int longest = 0;    // the longest line
        int thickness = 0;  // the lines' thicknesses and the separators between them
        std::vector<bool> breakBefore;
    };
    // The items wrapped onto lines of `lineLength`.
    static Wrapped wrap(const std::vector<Item>& items, int lineLength, int separator);

    struct Shape {
        Size client;
        bool horizontal = true;
        bool multiLine = false;
        bool mark = false;  // the mark's strip ends the bar
        int separator = 0;
    };
    struct Placed {
        std::vector<Rect> rects;       // per item; empty for an item cut off
        std::vector<bool> lastInRow;   // per item
        std::vector<Rect> separators;  // per item: the separator line above a group that starts a line
        bool cut = false;              // a single line ran out of room
        bool alignedBeforeEnd = false; // an aligned item pushed to the end has items after it
        int lineLength = 0;
    };
    // Places the items in the client area; on a multi-line bar the lines break where
    // `breakBefore` says (the last wrap's) and where items no longer fit.
    static Placed place(const std::vector<Item>& items, const std::vector<bool>& breakBefore, const Shape& shape);

    // The separator across the bar before a group that starts a line, from the group's first
    // item as placed: above it on a horizontal bar, right of it on a vertical one.
    static Rect lineSeparator(const Rect& item, Size client, bool horizontal, int separator, bool mark);

    // The mark's strip in client coordinates: the end of a horizontal bar, the bottom of a
    // vertical one.
    static Rect markRect(Size client, bool horizontal);
};

}  // namespace lindora
