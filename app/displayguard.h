#pragma once
// Where the window cannot start (no display, a display that does not answer,
// a Wayland session without Qt's Wayland support), Qt prints several lines
// about platform plugins and aborts. The guard, alive while the application
// object is made, turns that into one plain sentence and exit status 1.

#include <QtGlobal>

#include <string>
#include <vector>

namespace orvalen {

class DisplayGuard {
public:
    DisplayGuard();
    // Passes on what Qt said while the start went well.
    ~DisplayGuard();

    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

// The sentence for a failed start, from what Qt said on the way and the
// environment; an empty DISPLAY and WAYLAND_DISPLAY give the plain "needs a
// graphical display".
std::string displayFailureSentence(const std::vector<std::string> &qtMessages);

// True when no variable names a display or a platform: starting is pointless.
bool noDisplayNamed();

} // namespace orvalen
