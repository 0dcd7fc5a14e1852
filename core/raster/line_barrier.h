#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velloran {

// Where threads sharing a bar's lines meet at the end of each line; the last to arrive runs
// done, then all go on. A waiting thread spins and yields for a while before it sleeps: a line's
// share is some tens of microseconds, about what the system takes to wake a sleeping thread.
template <typename Done> class LineBarrier {
public:
    LineBarrier(unsigned count, Done& done) : count_(count), done_(done) {}

    void ArriveAndWait() {
        const unsigned phase = phase_.load(std::memory_order_acquire);
        if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == count_) {
            arrived_.store(0, std::memory_order_relaxed);
            done_();
            {
                const std::scoped_lock lock(mutex_);
                phase_.store(phase + 1, std::memory_order_release);
            }
            moved_.notify_all();
            return;
        }
        for (int k = 0; k < SpinLoads; ++k)
            if (phase_.load(std::memory_order_acquire) != phase)
                return;
        for (int k = 0; k < Yields; ++k) {
            std::this_thread::yield();
            if (phase_.load(std::memory_order_acquire) != phase)
                return;
        }
        // Not std::atomic::wait: where the system has no futex, GCC 12's can miss the notification
        // and sleep for ever (seen under Windows).
        std::unique_lock lock(mutex_);
        moved_.wait(lock, [&] { return phase_.load(std::memory_order_acquire) != phase; });
    }

private:
    static constexpr int SpinLoads = 2000;
    static constexpr int Yields = 200;
    const unsigned count_;
    std::atomic<unsigned> arrived_ = 0;
    std::atomic<unsigned> phase_ = 0;
    std::mutex mutex_;
    std::condition_variable moved_;
    Done& done_;
};

} // namespace velloran
