#pragma once
// A form as the settings components see it when they store and restore its placement: border and
// position mode, bounds and state, the main form and the application's window, and the width of
// a text in its font. The window layer's Form implements it; so may a form of any other kind
// (the settings tests' stand-in form does).
#include <string>

#include "base/Component.h"
#include "gfx/Geometry.h"
#include "ui/PlatformEnums.h"

namespace lindora {

class Window;

// The border styles as the settings' construction adjustments group them.
enum class FormBorderKind {
    None,      // no border
    Fixed,     // single, dialog, tool window: position only
    Sizeable,  // sizeable and sizeable tool window
};

class FormPlacementAccess {
public:
    virtual ~FormPlacementAccess() = default;

    // The window whose messages the settings watch; null while the form has none.
    virtual Window* formWindow() const = 0;

    virtual FormBorderKind borderKind() const = 0;
    virtual bool hasMinimizeOrMaximizeIcon() const = 0;
    virtual bool isMdiChild() const = 0;
    // Position mode: whether the form asked to be centred on the screen, and the switch to
    // letting the system choose its position only.
    virtual bool positionIsScreenCenter() const = 0;
    virtual void setPositionDefaultPosOnly() = 0;

    // The restored (normal-state) rectangle, in work-area coordinates.
    virtual Rect workAreaNormalBounds() const = 0;
    // Current bounds in screen coordinates, and each edge set on its own.
    virtual Rect formBounds() const = 0;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    virtual void setWidth(int width) = 0;
    virtual void setHeight(int height) = 0;
    // The position just applied is the form's own: the system does not choose one at its show.
    virtual void keepPosition() = 0;
    virtual ShowState formState() const = 0;
    virtual void setFormState(ShowState state) = 0;

    // The application's main form, and the application's own window.
    virtual bool isMainForm() const = 0;
    virtual Window* applicationWindow() const = 0;

    // Width in pixels of a line of text in the form's font.
    virtual int textWidth(const std::string& text) const = 0;
};

// The placement interface of `component`; null when it is not such a form.
inline FormPlacementAccess* formPlacementOf(Component* component) {
    return dynamic_cast<FormPlacementAccess*>(component);
}

}  // namespace lindora
