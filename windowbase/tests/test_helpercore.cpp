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

cpu_set_t onlyCore(int core)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(core, &cores);
    return cores;
}

// Runs check on the cores of a helper started from this thread while this
// thread may use `starting`, moved while this thread is held to `calling`;
// the helper waits until the check is done.
template <typename Check>
void withHelper(const cpu_set_t &starting, const cpu_set_t &calling, Check check)
{
    const pthread_t self = pthread_self();
    const cpu_set_t own = coresOf(self);
    ASSERT_EQ(pthread_setaffinity_np(self, sizeof starting, &starting), 0);
    std::promise<void> checked;
    std::thread helper([done = checked.get_future()] { done.wait(); });
    ASSERT_EQ(pthread_setaffinity_np(self, sizeof calling, &calling), 0);
    moveOffCallersCore(helper);
    check(coresOf(helper.native_handle()));
    checked.set_value();
    helper.join();
    EXPECT_EQ(pthread_setaffinity_np(self, sizeof own, &own), 0);
}

TEST(HelperCore, TheHelperMayRunOnEveryOtherCoreButTheCallers)
{
    const cpu_set_t all = coresOf(pthread_self());
    if (CPU_COUNT(&all) < 2)
        GTEST_SKIP() << "one core only";
    const int callers = firstCore(all);
    withHelper(all, onlyCore(callers), [&](const cpu_set_t &helpers) {
        cpu_set_t expected = all;
        CPU_CLR(callers, &expected);
        EXPECT_TRUE(CPU_EQUAL(&helpers, &expected));
    });
}

} // namespace
