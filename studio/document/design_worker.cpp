#include "studio/document/design_worker.h"

namespace velloran {

DesignWorker::DesignWorker(QObject* parent)
    : QObject(parent), thread_([this](const std::stop_token& quit) { Run(quit); }) {}

DesignWorker::~DesignWorker() {
    // A job still waiting would be taken up and worked out to the end before the thread sees
    // that it is to quit.
    const std::scoped_lock lock(mutex_);
    waiting_.reset();
    running_.request_stop();
}

void DesignWorker::Start(DesignJob job) {
    {
        const std::scoped_lock lock(mutex_);
        running_.request_stop();
        waiting_ = std::move(job);
    }
    wake_.notify_one();
}

void DesignWorker::Run(const std::stop_token& quit) {
    for (;;) {
        DesignJob job;
        std::stop_token stop;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, quit, [this] { return waiting_.has_value(); }))
                return;
            job = std::move(waiting_.value());
            waiting_.reset();
            running_ = std::stop_source();
            stop = running_.get_token();
        }
        std::optional<DesignResult> result = ComputeDesign(job, prepared_, stop);
        if (!result)
            continue;
        // Posted to this object's thread; Qt drops it if the worker is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, done = std::make_shared<const DesignResult>(std::move(*result))] {
                emit Done(done);
            },
            Qt::QueuedConnection);
    }
}

} // namespace velloran
