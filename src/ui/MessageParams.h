#pragma once
// The messages that carry a pointer, packed and unpacked in one place: the only casts between
// pointers and message parameters in the program. Each message has a maker that packs its
// pointer and an accessor that unpacks it; the accessor checks the message's kind and gives
// null for a message of another kind or one that carries nothing.
#include <cstdint>

#include "gfx/Geometry.h"
#include "ui/Messages.h"

namespace lindora {

class Canvas;

using WindowHandle = std::uint32_t;  // 0 = no window

// WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED carry a pointer to this in lParam.
struct WindowPos {
    WindowHandle hwnd = 0;
    WindowHandle insertAfter = 0;
    Rect bounds;
    unsigned flags = 0;
};

// WM_NCCALCSIZE carries a pointer to this in lParam: rect comes in as the window rectangle in
// window coordinates ({0, 0, width, height}) and the procedure shrinks it to the client area.
struct NcCalcSizeParams {
    Rect rect;
};

// WM_HELP carries a pointer to this in lParam. The request goes to the focused window and,
// unhandled, on to its parents.
struct HelpInfo {
    enum Kind { Window = 1, MenuItem = 2 };
    Kind kind = Window;
    WindowHandle item = 0;  // the window that had the focus
    int contextId = 0;
    Point mousePos;  // screen
};

// ---- WM_NCPAINT, WM_ERASEBKGND, WM_PAINT: the canvas to paint on, in wParam.
inline Message ncPaintMessage(Canvas& canvas) { return {WM_NCPAINT, reinterpret_cast<WParam>(&canvas), 0, 0}; }
inline Message eraseBackgroundMessage(Canvas& canvas) {
    return {WM_ERASEBKGND, reinterpret_cast<WParam>(&canvas), 0, 0};
}
inline Message paintMessage(Canvas& canvas) { return {WM_PAINT, reinterpret_cast<WParam>(&canvas), 0, 0}; }
inline Canvas* canvasOf(const Message& m) {
    const bool carries = m.msg == WM_NCPAINT || m.msg == WM_ERASEBKGND || m.msg == WM_PAINT;
    return carries ? reinterpret_cast<Canvas*>(m.wParam) : nullptr;
}

// ---- WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED: the position, in lParam.
inline Message windowPosChangingMessage(WindowPos& pos) {
    return {WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LParam>(&pos), 0};
}
inline Message windowPosChangedMessage(WindowPos& pos) {
    return {WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LParam>(&pos), 0};
}
inline WindowPos* windowPosOf(const Message& m) {
    const bool carries = m.msg == WM_WINDOWPOSCHANGING || m.msg == WM_WINDOWPOSCHANGED;
    return carries ? reinterpret_cast<WindowPos*>(m.lParam) : nullptr;
}

// ---- WM_NCCALCSIZE: the rectangle to shrink, in lParam.
inline Message ncCalcSizeMessage(NcCalcSizeParams& params) {
    return {WM_NCCALCSIZE, 0, reinterpret_cast<LParam>(&params), 0};
}
inline NcCalcSizeParams* ncCalcSizeOf(const Message& m) {
    return m.msg == WM_NCCALCSIZE ? reinterpret_cast<NcCalcSizeParams*>(m.lParam) : nullptr;
}

// ---- WM_HELP: the request, in lParam.
inline Message helpMessage(HelpInfo& info) { return {WM_HELP, 0, reinterpret_cast<LParam>(&info), 0}; }
inline HelpInfo* helpInfoOf(const Message& m) {
    return m.msg == WM_HELP ? reinterpret_cast<HelpInfo*>(m.lParam) : nullptr;
}

}  // namespace lindora
