#pragma once
// Asking a program's window to close as a window manager does, and reading what a task bar
// reads of it, through Xlib on its own connection. Kept apart because Xlib's macros collide
// with ordinary names.
#include <string>

namespace lindora::test {

// Sends WM_DELETE_WINDOW to the window named `title` on the current DISPLAY; false when no
// such window exists.
bool closeWindowNamed(const std::string& title);

// The WM_CLASS property (instance and class names) of the window named `title`; false when no
// such window exists or it has none.
bool windowClassNamed(const std::string& title, std::string& instance, std::string& windowClass);

// A window of another program: a top-level on an X connection of its own, mapped at the given
// place, titled `title`. Returns its id (0 on failure); closeForeignWindow takes it away.
unsigned long openForeignWindow(const std::string& title, int x, int y, int width, int height);
void closeForeignWindow(unsigned long window);

}  // namespace lindora::test
