/*
 * Takes the core the caller is on out of the thread's own affinity mask and writes the mask back.
 */
#include "helpercore.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace orvalen {

void moveOffCallersCore(std::thread &thread)
{
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (pthread_getaffinity_np(thread.native_handle(), sizeof cores, &cores) != 0)
        return;
    const int callers = sched_getcpu();
    // Clearing the only core in the mask would leave an empty set, so at least two are needed.
    if (callers < 0 || callers >= CPU_SETSIZE || !CPU_ISSET(callers, &cores) || CPU_COUNT(&cores) < 2)
        return;
    CPU_CLR(callers, &cores);
    // Where this is refused, the thread runs where it is.
    pthread_setaffinity_np(thread.native_handle(), sizeof cores, &cores);
#else
    (void)thread;
#endif
}

} // namespace orvalen
