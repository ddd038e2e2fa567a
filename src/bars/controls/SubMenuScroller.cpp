#include "bars/controls/SubMenuScroller.h"

namespace lindora {

void SubMenuScroller::start(bool up) {
    const int direction = up ? -1 : 1;
    if (direction_ == direction || !host_.startScrollTimer()) return;
    direction_ = direction;
}

void SubMenuScroller::stop() {
    if (direction_ == 0) return;
    direction_ = 0;
    host_.stopScrollTimer();
}

bool SubMenuScroller::scrollBy(int delta) {
    if (delta == 0 || (delta < 0 && !canScrollUp()) || (delta > 0 && !canScrollDown())) return false;
    index_ += delta;
    host_.scrolled();
    return true;
}

void SubMenuScroller::tick() {
    if (!scrollBy(direction_)) stop();
}

Rect SubMenuScroller::upArea(int left, int top, int right, int itemHeight) {
    return {left, top, right, top + itemHeight / 2 + 2};
}

Rect SubMenuScroller::downArea(int left, int bottom, int right, int itemHeight) {
    return {left, bottom - (itemHeight / 2 + 2), right, bottom};
}

}  // namespace lindora
