#pragma once
// Makes the gtk backend selectable: registers it under the name "gtk" with the platform
// selection and its WebKit engine with the browser control. Call once at start, before
// installPlatform.
namespace lindora {

void registerGtkPlatform();

// The program's name on the desktop, before the toolkit starts: the instance and class of its
// windows' WM_CLASS, by which a task bar groups them with the menu entry that started them
// (its StartupWMClass) and finds their icon.
void nameGtkProgram(const char* name);

}  // namespace lindora
