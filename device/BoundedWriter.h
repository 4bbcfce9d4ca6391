#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace ravokit {

/// Runs blocking writes with a time limit. hid_write() on hidraw blocks until
/// the kernel takes the report and cannot be interrupted, so each write runs
/// on a short-lived thread of its own while the caller waits at most the
/// limit. A write that overran keeps running on its thread (whatever it
/// captured stays alive with it); until it returns, later writes fail at once
/// instead of queueing behind it.
class BoundedWriter {
public:
    /// The write: returns the empty text on success, else why it failed.
    using Write = std::function<std::string()>;

    explicit BoundedWriter(std::chrono::milliseconds limit);

    /// Runs `write` and returns its result, or "timed out after N s" when it
    /// has not returned within the limit, or "an earlier write has not
    /// completed" while an overrun write still runs. Thread-safe.
    std::string run(Write write);

    /// Forgets an overrun write (e.g. for a newly opened device); it still
    /// finishes on its own thread.
    void forgetStuck();

private:
    struct Job;

    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::shared_ptr<Job> stuck_;
};

}  // namespace ravokit
