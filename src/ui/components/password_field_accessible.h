#pragma once

namespace quorvi::qml {

// Password fields as assistive technology sees them.
//
// Qt Quick (6.4) answers an empty accessible name for every item marked as a password edit, whatever
// name the QML gives it, so a screen reader announces the sign-in form's password field as a bare
// "password text"; and it answers the field's value, and the text interface's ranges, with the typed
// text itself, which any accessibility client on the session could read. The interface installed
// here for text inputs answers like Qt Quick's own (same role, states, actions) except, while the
// field is a password edit, for its name, which is its label (a FormField's `label`) or else its
// placeholder text, and for its value and text, which are what the field shows (the mask).
//
// Call once after the QGuiApplication exists and before the first window is shown; later calls do
// nothing.
void installPasswordFieldAccessible();

} // namespace quorvi::qml
