#pragma once

#include <version>

#if defined(__cpp_lib_jthread)
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velloran {

// Threads kept for the program's life that share a computation with its caller. Kept rather
// than started for each computation: a thread started by a thread that is not the program's
// first is placed on its starter's core and stays there for tens of milliseconds, so that the
// two take turns on one core.
class HelperThreads {
public:
    explicit HelperThreads(unsigned count);
    // Each helper's thread, asked to stop as it is destroyed, wakes from its wait and ends.
    ~HelperThreads() = default;
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    // One fewer than the machine's cores, started on first use.
    static HelperThreads& Shared();

    unsigned size() const { return static_cast<unsigned>(threads_.size()); }

    // Runs work(k) for each k below n at once, 0 on the calling thread and the others on helpers,
    // and returns when all have returned. False, with nothing run, while another caller shares
    // them or when n is 0 or more than size() + 1.
    bool Share(unsigned n, const std::function<void(unsigned)>& work);

private:
    void Serve(const std::stop_token& stop, unsigned k);

    std::mutex caller_; // held by the caller sharing the helpers
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    const std::function<void(unsigned)>* work_ = nullptr;
    unsigned wanted_ = 0;
    unsigned running_ = 0;
    unsigned round_ = 0;
    std::vector<std::jthread> threads_;
};

} // namespace velloran
#endif
