#pragma once
// The frame of a floating bar, with no window: where its close button sits, what part of the
// frame a point hits (only the edges size the bar; a corner belongs to the edge beside it,
// since the bar's size follows its layout along one axis at a time), and where a dragged edge
// puts the bar: the size the layout makes of the length (or, for the height, of the shortest
// length whose lines fit), the opposite edge staying where it was.
#include <functional>

#include "gfx/Geometry.h"

namespace lindora {

class FloatingBarFrame {
public:
    struct Metrics {
        Rect border;           // the frame's widths on each side
        int captionHeight = 0; // the caption strip below the top border
        Size captionButton;    // the close button's size
        bool closeButton = false;
    };
    // The close button in window coordinates; empty when the bar has none.
    static Rect closeButton(Size window, const Metrics& metrics);
    // The hit-test code of a point of the frame in window coordinates (HTCLOSE, HTLEFT,
    // HTRIGHT, HTTOP, HTBOTTOM or HTCAPTION); HTCLIENT inside the client area.
    static int hitTest(Point inWindow, Size window, const Rect& clientInWindow, const Metrics& metrics);

    // The bar's layout as the sizing loop asks it.
    struct Layout {
        std::function<Size(int length)> sizeForLength;  // the client size for a length
        int minLength = 0;
        int fullLength = 0;
    };
    // The window bounds for `edge` (HTLEFT, HTRIGHT, HTTOP, HTBOTTOM) dragged by `delta` from
    // `start`; `frame` is the sum of the frame's widths on each side.
    static Rect boundsForEdge(int edge, const Rect& start, Point delta, const Rect& frame, const Layout& layout);
};

}  // namespace lindora
