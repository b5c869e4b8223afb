#pragma once
// The render device: created on the first frame, connected (system font,
// loading and hole pictures, render targets) before any tick runs, and
// reported once when it fails.

#include <string>

#include "engine/shell/run.hpp"

namespace quillo {

// Opens the canvas when there is none yet; renderpage := 0. False when the
// device cannot be made (the device is then at fault).
bool asphyrecreate(Run& run);

// Connects the device once: loads the system font, the loading picture and
// the hole picture, and creates the render targets; then empties the
// timer. False while it is not connected; a failure marks the device at
// fault.
bool deviceconnect(Run& run);

// Loads the system font, the pictures and the targets into a fresh canvas;
// false when the device cannot work (no system font, a target refused).
bool devicecreate(Run& run);

// Reports a failed device once: stops the timer, shows the message, and
// asks for the close that ends start-up.
void devicefailure(Run& run);

// "Could not initialize Render Device. " with the kernel version and the
// drawing technology.
std::string devicefailuremessage(const std::string& kernelrelease, const std::string& devicetech);

// The kernel release of the running system ("6.1.0-18-amd64").
std::string kernelrelease();

}  // namespace quillo
