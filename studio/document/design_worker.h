#pragma once

#include "export/design_job.h"

#include <QObject>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace velloran {

// Works out one design at a time on a thread of its own, so that the window never waits for it.
// A job started while another runs asks that one to stop and takes the place of any still
// waiting: the newest wins. Each result comes to Done on the thread that made the worker.
class DesignWorker : public QObject {
    Q_OBJECT
public:
    explicit DesignWorker(QObject* parent = nullptr);
    // Drops the waiting job, asks the running one to stop and waits for the thread to end.
    ~DesignWorker() override;

    void Start(DesignJob job);

signals:
    void Done(std::shared_ptr<const velloran::DesignResult> result);

private:
    void Run(const std::stop_token& quit);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<DesignJob> waiting_;
    std::stop_source running_;
    PreparedBarPalette prepared_; // the thread's alone
    // Last, so that it ends before what it uses goes.
    std::jthread thread_;
};

} // namespace velloran
