#pragma once
// The font configuration loaded on another core while Qt connects to the
// display. Reading it (the system's font configuration files and font
// caches) is the largest single cost of the start, and the window's first
// text needs it; connecting to the display does not.

#include <thread>

namespace orvalen {

class FontWarmUp {
public:
    // Starts loading the configuration where the program has fontconfig.
    FontWarmUp();
    ~FontWarmUp() { finish(); }
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits until it is loaded: before anything else asks for fonts, which
    // would load a second copy meanwhile.
    void finish();

private:
    std::thread loading;
};

} // namespace orvalen
