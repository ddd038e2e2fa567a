#include "bars/controls/FloatingBarFrame.h"

#include <algorithm>

#include "ui/Messages.h"

namespace lindora {

Rect FloatingBarFrame::closeButton(Size window, const Metrics& m) {
    if (!m.closeButton) return {};
    const int right = window.cx - m.border.right;
    const int left = std::max(m.border.left, right - m.captionButton.cx);
    return Rect(left, m.border.top, right, m.border.top + std::min(m.captionButton.cy, m.captionHeight));
}

int FloatingBarFrame::hitTest(Point p, Size window, const Rect& clientInWindow, const Metrics& m) {
    if (clientInWindow.contains(p)) return HTCLIENT;
    if (closeButton(window, m).contains(p)) return HTCLOSE;
    if (p.x < m.border.left) return HTLEFT;
    if (p.x >= window.cx - m.border.right) return HTRIGHT;
    if (p.y < m.border.top) return HTTOP;
    if (p.y >= window.cy - m.border.bottom) return HTBOTTOM;
    return HTCAPTION;
}

Rect FloatingBarFrame::boundsForEdge(int edge, const Rect& start, Point delta, const Rect& frame, const Layout& layout) {
    const int frameWidth = frame.left + frame.right, frameHeight = frame.top + frame.bottom;
    Size client;
    if (edge == HTLEFT || edge == HTRIGHT) {
        const int requested = start.width() + (edge == HTLEFT ? -delta.x : delta.x) - frameWidth;
        client = layout.sizeForLength(std::max(requested, 1));
    } else {
        // The narrowest arrangement whose lines fit the requested height; one line when none
        // does. The height only falls as the length grows, so the length is searched by halves.
        const int requested = start.height() + (edge == HTTOP ? -delta.y : delta.y) - frameHeight;
        int low = layout.minLength, high = std::max(low, layout.fullLength);
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (layout.sizeForLength(mid).cy <= requested) high = mid;
            else low = mid + 1;
        }
        // Laid out last for the length chosen: the items wrap as the new size shows them.
        client = layout.sizeForLength(low);
    }
    const int width = client.cx + frameWidth, height = client.cy + frameHeight;
    const int left = edge == HTLEFT ? start.right - width : start.left;
    const int top = edge == HTTOP ? start.bottom - height : start.top;
    return Rect(left, top, left + width, top + height);
}

}  // namespace lindora
