/*
 * Checks that BoundedWriter runs a write callable under a deadline. A write that finishes in time
 * returns its own string. A late one yields a timeout message, and the writer then refuses further
 * writes until that call returns or forgetStuck is called. The tests capture a shared_ptr in the
 * hung lambda and watch a weak_ptr to see when the write thread lets the capture go, while a
 * promise decides when the hung write returns.
 */
#include "device/BoundedWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace ravokit {
namespace {

using namespace std::chrono_literals;

// Waits for a detached write thread to let go of what it holds.
bool eventuallyExpired(const std::weak_ptr<int>& held)
{
    // Polls up to 20000 times with 1 ms sleeps, about 20 seconds, so a slow machine still passes;
    // the return value tells whether the release happened within that bound.
    for (int i = 0; i < 20000 && !held.expired(); ++i)
        std::this_thread::sleep_for(1ms);
    return held.expired();
}

TEST(BoundedWriter, ReturnsTheWritesOwnResultWhenInTime)
{
    BoundedWriter writer(1h);
    // The callable's string is passed through unchanged, including the empty one.
    EXPECT_EQ(writer.run([] { return std::string(); }), "");
    EXPECT_EQ(writer.run([] { return std::string("Broken pipe"); }), "Broken pipe");
}

TEST(BoundedWriter, AWriteThatHangsTimesOutAndBlocksLaterWritesUntilItReturns)
{
    // A 20 ms deadline, which the timeout message renders as 0.02 s.
    BoundedWriter writer(20ms);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto handle = std::make_shared<int>(42);  // stands for the open device handle
    std::weak_ptr<int> held = handle;

    // The write blocks until release is set, so it outlasts the deadline; capturing handle by
    // value keeps the int alive inside the write thread.
    EXPECT_EQ(writer.run([handle, released] {
        released.wait();
        return std::string();
    }),
              "timed out after 0.02 s");

    std::atomic<bool> laterWriteRan{false};
    // Issued while the first write is still blocked: the writer refuses at once instead of running
    // the callable or queuing it.
    EXPECT_EQ(writer.run([&] {
        laterWriteRan = true;
        return std::string();
    }),
              "an earlier write has not completed");
    EXPECT_FALSE(laterWriteRan) << "a later write must not queue behind the hung one";

    handle.reset();  // the device is closed meanwhile
    EXPECT_FALSE(held.expired()) << "the hung write still holds the handle";
    // Lets the hung write return; its thread then destroys the lambda and drops the last reference
    // to the int.
    release.set_value();
    EXPECT_TRUE(eventuallyExpired(held)) << "released once the write returned";

    std::string result = "an earlier write has not completed";
    // The writer may notice the finished write only after a moment, so the call is retried while
    // the refusal persists, within the same 20000 ms bound.
    for (int i = 0; i < 20000 && result == "an earlier write has not completed"; ++i) {
        result = writer.run([] { return std::string(); });
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(result, "") << "writes work again once the hung one returned";
}

TEST(BoundedWriter, ForgettingAHungWriteLetsTheNextOneRun)
{
    BoundedWriter writer(10ms);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> held = token;
    // Only that the result is some failure message is checked, not its text.
    EXPECT_NE(writer.run([token, released] {
        released.wait();
        return std::string();
    }),
              "");
    token.reset();
    // After forgetStuck the writer no longer waits for the hung write, so the next call runs
    // although that write is still blocked.
    writer.forgetStuck();
    EXPECT_EQ(writer.run([] { return std::string(); }), "");
    // Released only after the new write has succeeded, which shows that write did not wait; the
    // old thread must still drop its capture.
    release.set_value();
    EXPECT_TRUE(eventuallyExpired(held));
}

}  // namespace
}  // namespace ravokit
