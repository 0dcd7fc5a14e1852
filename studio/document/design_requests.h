#pragma once

#include "export/design_job.h"

#include <QObject>
#include <QTimer>
#include <deque>
#include <memory>

namespace velloran {

class DesignWorker;

// The designs the window asks for, worked out beside it by a DesignWorker: the newest asked for
// wins, and the last eight results are kept, so that undo and redo show theirs at once. Until a
// bar's exact codes come its nearest ones are offered: at once while a stop is dragged, else
// after a moment, so that a quick result does not flash them on every edit.
class DesignRequests : public QObject {
    Q_OBJECT
public:
    explicit DesignRequests(QObject* parent = nullptr);

    // Asks for the job's design. True when its result is known and Ready has given it already.
    bool Request(const DesignJob& job, bool dragging);
    const DesignJob& Wanted() const { return wanted_; }

signals:
    // The result of the job asked for last.
    void Ready(const std::shared_ptr<const velloran::DesignResult>& result);
    // That job's bar with each line's nearest code, while its own are worked out.
    void NearestReady(const velloran::BarLines& bar);

private:
    void OfferNearest();

    DesignWorker* worker_;
    DesignJob wanted_;
    std::deque<std::shared_ptr<const DesignResult>> results_; // newest first
    QTimer nearest_;
};

} // namespace velloran
