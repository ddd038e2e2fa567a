#pragma once
// The popup window a submenu shows in: a top-most tool window that saves the bits under it,
// is never activated, and hands its paint, timers and input to its delegate (the submenu
// control). A root popup menu takes the right button as the left one.
#include "ui/Window.h"

namespace lindora {

class SubMenuHostWindow : public Window {
public:
    class Delegate {
    public:
        virtual void hostPaint(Canvas& canvas) = 0;
        virtual void hostTimer(unsigned id) = 0;
        // False while another menu chain is active: the menu takes no mouse input then.
        virtual bool hostTakesMouse() const = 0;
        virtual bool hostTakesRightButtonAsLeft() const = 0;
        // WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK or WM_LBUTTONUP at a client point.
        // The handler may free the window.
        virtual void hostMouse(unsigned msg, Point client) = 0;
        virtual void hostMouseLeft() = 0;
        // The focus came to the window from `previous`.
        virtual void hostFocused(Window* previous) = 0;
        // Another window (or none) took the capture.
        virtual void hostCaptureLost(WindowHandle to) = 0;

    protected:
        virtual ~Delegate() = default;
    };

    explicit SubMenuHostWindow(Delegate& delegate) : delegate_(delegate) {}
    ~SubMenuHostWindow() override { destroy(); }

protected:
    void createParams(CreateParams& params) override;
    void wndProc(Message& m) override;
    void paint(Canvas& canvas) override { delegate_.hostPaint(canvas); }

private:
    void mouseInput(unsigned msg, LParam lParam);

    Delegate& delegate_;
};

}  // namespace lindora
