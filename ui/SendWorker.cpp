/*
 * Runs an UploadSender over the given reports on one background thread per send. Each progress
 * step and the final result are posted as queued calls to the context object, so the callbacks and
 * the busy flag are touched only on the context's thread. The queued finish joins the thread
 * before clearing busy, and start() and the destructor join any thread still left.
 */
#include "ui/SendWorker.h"

#include "device/HidDevice.h"

#include <QMetaObject>
#include <QObject>

#include <exception>

namespace ravokit {

SendWorker::SendWorker(HidDevice& hid, UploadSender::Sleeper sleep) : hid_(hid), sleep_(std::move(sleep)) {}

SendWorker::~SendWorker()
{
    if (thread_.joinable())
        thread_.join();
}

void SendWorker::start(std::vector<Report> reports, QObject* context, Progress progress, Finished finished)
{
    // A start while a send is under way is dropped, not queued.
    if (busy_)
        return;
    if (thread_.joinable())
        thread_.join();
    busy_ = true;
    thread_ = std::thread([this, reports = std::move(reports), context, progress = std::move(progress),
                           finished = std::move(finished)] {
        UploadResult result;
        std::size_t attempted = 0;
        std::size_t written = 0;
        try {
            const UploadSender sender(hid_, sleep_);
            result = sender.send(reports, [&](std::size_t done, std::size_t total, bool ok) {
                attempted = done;
                written += ok ? 1 : 0;
                QMetaObject::invokeMethod(context, [progress, done, total] { progress(done, total); },
                                          Qt::QueuedConnection);
            });
        } catch (const std::exception& error) {
            // Not a write that failed but the sending itself (e.g. no thread
            // for a bounded write): the transfer ends here.
            result = UploadResult{};
            result.total = reports.size();
            result.written = written;
            // The number of reports attempted before the error, e.g. 4 when four went through and
            // the next one threw.
            result.firstFailedReport = static_cast<int>(attempted);
            result.firstFailure = error.what();
        }
        QMetaObject::invokeMethod(
            context,
            [this, finished, result] {
                // The thread has nothing left to do but return.
                thread_.join();
                busy_ = false;
                // busy is cleared before finished runs, so the callback may start the next send.
                finished(result);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace ravokit
