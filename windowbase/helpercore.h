#pragma once
// Threads that help the window start (loading the font configuration,
// drawing the button pictures) begin on the core of the thread that started
// them, and the scheduler may leave both sharing that core for many
// milliseconds while others stand idle: the start then waits for its own
// helpers. Moving each helper off that core at once lets both run.

#include <thread>

namespace orvalen {

// Lets thread run on every core the process may use but the one the calling
// thread is on now; leaves it as it is where there is no other.
void moveOffCallersCore(std::thread &thread);

} // namespace orvalen
