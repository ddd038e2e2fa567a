#pragma once
// A form as the bars hosted on it see it: its window, colour, visible and active state, and the
// application's window beside it. The window layer's Form implements it; so may a form of any
// other kind. For the bars, a component is a form exactly when it implements this interface.
#include "base/Component.h"
#include "gfx/Color.h"

namespace lindora {

class Window;

class FormHostAccess {
public:
    virtual ~FormHostAccess() = default;

    // The window whose messages the form's components watch; null while the form has none.
    virtual Window* formWindow() const = 0;
    virtual Color color() const = 0;
    // Shown, and the active window.
    virtual bool visible() const = 0;
    virtual bool isActiveForm() const = 0;
    // The application's own window.
    virtual Window* applicationWindow() const = 0;
};

// The host-form interface of `component`; null when it is not such a form.
inline FormHostAccess* formHostOf(Component* component) { return dynamic_cast<FormHostAccess*>(component); }
inline const FormHostAccess* formHostOf(const Component* component) {
    return dynamic_cast<const FormHostAccess*>(component);
}

}  // namespace lindora
