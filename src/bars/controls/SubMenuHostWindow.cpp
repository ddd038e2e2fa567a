#include "bars/controls/SubMenuHostWindow.h"

#include "ui/Messages.h"

namespace lindora {

void SubMenuHostWindow::createParams(CreateParams& params) {
    params.style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    params.exStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.classStyle = CS_DBLCLKS | CS_SAVEBITS;
}

void SubMenuHostWindow::wndProc(Message& m) {
    switch (m.msg) {
    case WM_ERASEBKGND: m.result = 1; return;  // paint covers the whole window
    case WM_MOUSEACTIVATE: m.result = MA_NOACTIVATE; return;
    case WM_TIMER: delegate_.hostTimer(static_cast<unsigned>(m.wParam)); return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
        if (!delegate_.hostTakesRightButtonAsLeft()) {
            Window::wndProc(m);
            return;
        }
        mouseInput(m.msg == WM_RBUTTONUP ? WM_LBUTTONUP : WM_LBUTTONDOWN, m.lParam);
        return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: mouseInput(m.msg, m.lParam); return;
    case WM_MOUSELEAVE: delegate_.hostMouseLeft(); return;
    case WM_SETFOCUS: delegate_.hostFocused(Window::fromHandle(static_cast<WindowHandle>(m.wParam))); return;
    case WM_CAPTURECHANGED:
        delegate_.hostCaptureLost(static_cast<WindowHandle>(m.lParam));
        Window::wndProc(m);
        return;
    default: Window::wndProc(m);
    }
}

void SubMenuHostWindow::mouseInput(unsigned msg, LParam lParam) {
    if (!delegate_.hostTakesMouse()) return;
    delegate_.hostMouse(msg, Point(loWordSigned(lParam), hiWordSigned(lParam)));
}

}  // namespace lindora
