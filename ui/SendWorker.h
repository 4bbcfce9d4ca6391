#pragma once

#include "core/Reports.h"
#include "device/UploadSender.h"

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

class QObject;

namespace ravokit {

class HidDevice;

/// Sends the reports of one upload image on a thread of its own, so that the
/// window stays responsive for the seconds the pauses take. Progress and the
/// outcome are posted to a context object and run on its thread (the UI
/// thread); the sending thread never waits for that thread.
class SendWorker {
public:
    /// After each report: how many have been attempted and the total.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    /// Once all reports have been attempted.
    using Finished = std::function<void(const UploadResult& result)>;

    /// `hid` must outlive the worker and take no other call while busy().
    /// An empty `sleep` pauses for real.
    SendWorker(HidDevice& hid, UploadSender::Sleeper sleep = {});
    /// Waits for a running send to end; its posted callbacks are then dropped
    /// with the context object.
    ~SendWorker();
    SendWorker(const SendWorker&) = delete;
    SendWorker& operator=(const SendWorker&) = delete;

    /// Replaces the sleeper for later sends (tests pass one they control).
    void setSleeper(UploadSender::Sleeper sleep) { sleep_ = std::move(sleep); }

    /// Starts sending `reports`; `progress` and `finished` run on `context`'s
    /// thread. Does nothing while busy().
    void start(std::vector<Report> reports, QObject* context, Progress progress, Finished finished);

    /// From start() until `finished` has begun on the context's thread.
    bool busy() const { return busy_; }

private:
    HidDevice& hid_;
    UploadSender::Sleeper sleep_;
    std::thread thread_;
    bool busy_ = false;  // read and written on the context's thread only
};

}  // namespace ravokit
