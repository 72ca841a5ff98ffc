// A helper thread moved off the core of the thread that started it: every
// other core the process may use stays open to it.

#include "helpercore.h"

#include <gtest/gtest.h>

#include <future>
#include <pthread.h>
#include <sched.h>
#include <thread>

using namespace orvalen;

namespace {

cpu_set_t coresOf(pthread_t thread)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    EXPECT_EQ(pthread_getaffinity_np(thread, sizeof cores, &cores), 0);
    return cores;
}

int firstCore(const cpu_set_t &cores)
{
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &cores))
            return core;
    return -1;
}

// The helper starts free to use every core this thread may use; moved while
// this thread is held to one of them, it may use all the others. It waits
// until it has been checked, so that it is still there to be checked.
TEST(HelperCore, TheHelperMayRunOnEveryOtherCoreButTheCallers)
{
    const pthread_t self = pthread_self();
    const cpu_set_t all = coresOf(self);
    if (CPU_COUNT(&all) < 2)
        GTEST_SKIP() << "one core only";
    const int callers = firstCore(all);
    cpu_set_t callersOnly;
    CPU_ZERO(&callersOnly);
    CPU_SET(callers, &callersOnly);

    std::promise<void> checked;
    std::thread helper([done = checked.get_future()] { done.wait(); });
    const bool held = pthread_setaffinity_np(self, sizeof callersOnly, &callersOnly) == 0;
    EXPECT_TRUE(held);
    if (held) {
        moveOffCallersCore(helper);
        cpu_set_t expected = all;
        CPU_CLR(callers, &expected);
        const cpu_set_t helpers = coresOf(helper.native_handle());
        EXPECT_TRUE(CPU_EQUAL(&helpers, &expected));
    }
    checked.set_value();
    helper.join();
    EXPECT_EQ(pthread_setaffinity_np(self, sizeof all, &all), 0);
}

} // namespace
