/*
 * Bounds each write in time by running it on a detached thread that reports through a shared Job,
 * while the caller waits on that job's condition variable for at most limit_. A job that overruns
 * is kept in stuck_, and new writes are refused until it finishes.
 */
#include "device/BoundedWriter.h"

#include <condition_variable>
#include <cstdio>
#include <thread>

namespace ravokit {

struct BoundedWriter::Job {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::string error;
};

BoundedWriter::BoundedWriter(std::chrono::milliseconds limit)
    : limit_(limit)
{
}

std::string BoundedWriter::run(Write write)
{
    {
        std::lock_guard lock(mutex_);
        if (stuck_) {
            std::lock_guard jobLock(stuck_->mutex);
            if (!stuck_->done)
                return "an earlier write has not completed";
        }
        // A finished stuck job is dropped here, so writing resumes by itself once the overrun
        // write returns.
        stuck_.reset();
    }

    auto job = std::make_shared<Job>();
    std::thread([job, write = std::move(write)] {
        std::string error = write();
        std::lock_guard lock(job->mutex);
        job->done = true;
        job->error = std::move(error);
        job->finished.notify_all();
    }).detach();

    std::unique_lock jobLock(job->mutex);
    if (job->finished.wait_for(jobLock, limit_, [&] { return job->done; }))
        return job->error;
    jobLock.unlock();

    std::lock_guard lock(mutex_);
    stuck_ = job;
    char text[48];
    // %g drops trailing zeros: a 2000 ms limit reads "timed out after 2 s", 1500 ms reads "1.5 s".
    std::snprintf(text, sizeof text, "timed out after %g s", std::chrono::duration<double>(limit_).count());
    return text;
}

void BoundedWriter::forgetStuck()
{
    std::lock_guard lock(mutex_);
    stuck_.reset();
}

}  // namespace ravokit
