#include "studio/document/design_requests.h"

#include "studio/document/design_worker.h"

#include <algorithm>

namespace velloran {

namespace {

// A megabyte each at the most: the largest fade table.
constexpr std::size_t ResultsKept = 8;
// How long an edit's exact codes may take before the nearest ones are offered instead: any
// sooner, and a quick result would flash the nearest codes on every edit.
constexpr int NearestDelayMs = 40;

} // namespace

DesignRequests::DesignRequests(QObject* parent) : QObject(parent), worker_(new DesignWorker(this)) {
    nearest_.setSingleShot(true);
    nearest_.setInterval(NearestDelayMs);
    connect(&nearest_, &QTimer::timeout, this, &DesignRequests::OfferNearest);
    connect(worker_, &DesignWorker::Done, this,
            [this](const std::shared_ptr<const DesignResult>& result) {
                results_.push_front(result);
                if (results_.size() > ResultsKept)
                    results_.pop_back();
                if (result->job == wanted_) {
                    nearest_.stop();
                    emit Ready(result);
                }
            });
}

bool DesignRequests::Request(const DesignJob& job, bool dragging) {
    wanted_ = job;
    nearest_.stop();
    const auto known = std::find_if(results_.begin(), results_.end(),
                                    [&](const auto& result) { return result->job == job; });
    if (known != results_.end()) {
        emit Ready(*known);
        return true;
    }
    worker_->Start(job);
    if (job.design == Design::Bar && dragging)
        OfferNearest();
    else if (job.design == Design::Bar)
        nearest_.start();
    return false;
}

void DesignRequests::OfferNearest() {
    if (wanted_.design == Design::Bar)
        emit NearestReady(NearestBar(wanted_.project, wanted_.palette));
}

} // namespace velloran
