#pragma once
// The scrolling of a submenu cut to fit its monitor: the index of the first entry laid out,
// whether entries are left below, the direction the 80 ms timer moves while the mouse rests on
// a scroll area, and where the two scroll areas lie. It knows its menu only as a Host that lays
// the entries out again and runs the timer.
#include "gfx/Geometry.h"

namespace lindora {

class SubMenuScroller {
public:
    static constexpr unsigned kTimer = 1;
    static constexpr int kInterval = 80;

    class Host {
    public:
        // The entries from the new index down (it reports what is left below).
        virtual void scrolled() = 0;
        // Starts or stops the scroll timer; false when the menu has no window to time with.
        virtual bool startScrollTimer() = 0;
        virtual void stopScrollTimer() = 0;

    protected:
        virtual ~Host() = default;
    };

    explicit SubMenuScroller(Host& host) : host_(host) {}

    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    bool canScrollUp() const { return index_ > 0; }
    bool canScrollDown() const { return moreBelow_; }
    void setMoreBelow(bool more) { moreBelow_ = more; }

    // The mouse rests on a scroll area: the timer runs in that direction.
    void start(bool up);
    // The mouse left it, or the menu closes.
    void stop();
    bool scrolling() const { return direction_ != 0; }
    // One step; false when it could not move that way.
    bool scrollBy(int delta);
    // The timer ticked: one step on, and the timer stops at the end.
    void tick();

    // The scroll areas across the items' width: the up area below `top`, the down area above
    // `bottom`, each half an item high and two pixels more.
    static Rect upArea(int left, int top, int right, int itemHeight);
    static Rect downArea(int left, int bottom, int right, int itemHeight);

private:
    Host& host_;
    int index_ = 0;
    bool moreBelow_ = false;
    int direction_ = 0;  // -1 up, 1 down, 0 none
};

}  // namespace lindora
