#include "XWindowClose.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lindora::test {

namespace {

Window findWindow(Display* display, Window under, const std::string& title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name) found = children[i];
            XFree(name);
        }
        if (!found) found = findWindow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

bool closeWindowNamed(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Window w = findWindow(display, DefaultRootWindow(display), title);
    if (w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, w, False, NoEventMask, &e);
        XFlush(display);
    }
    XCloseDisplay(display);
    return w != 0;
}

bool windowClassNamed(const std::string& title, std::string& instance, std::string& windowClass) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Window w = findWindow(display, DefaultRootWindow(display), title);
    XClassHint hint{};
    const bool found = w && XGetClassHint(display, w, &hint);
    if (found) {
        instance = hint.res_name ? hint.res_name : "";
        windowClass = hint.res_class ? hint.res_class : "";
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    XCloseDisplay(display);
    return found;
}

namespace {
Display* foreignDisplay = nullptr;
}  // namespace

unsigned long openForeignWindow(const std::string& title, int x, int y, int width, int height) {
    if (!foreignDisplay) foreignDisplay = XOpenDisplay(nullptr);
    if (!foreignDisplay) return 0;
    Display* d = foreignDisplay;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 0, 0, WhitePixel(d, DefaultScreen(d)));
    XStoreName(d, w, title.c_str());
    XSizeHints hints{};
    hints.flags = USPosition;
    hints.x = x;
    hints.y = y;
    XSetWMNormalHints(d, w, &hints);
    XMapWindow(d, w);
    XSync(d, False);
    return w;
}

void closeForeignWindow(unsigned long window) {
    if (!foreignDisplay || !window) return;
    XDestroyWindow(foreignDisplay, window);
    XSync(foreignDisplay, False);
}

}  // namespace lindora::test
