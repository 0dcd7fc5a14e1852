#include "core/helper_threads.h"

#if defined(__cpp_lib_jthread)
#include <algorithm>

namespace velloran {

HelperThreads::HelperThreads(unsigned count) {
    threads_.reserve(count);
    for (unsigned k = 1; k <= count; ++k)
        threads_.emplace_back([this, k](const std::stop_token& stop) { Serve(stop, k); });
}

HelperThreads& HelperThreads::Shared() {
    static HelperThreads shared(std::max(std::thread::hardware_concurrency(), 1u) - 1);
    return shared;
}

bool HelperThreads::Share(unsigned n, const std::function<void(unsigned)>& work) {
    const std::unique_lock caller(caller_, std::try_to_lock);
    if (!caller || n == 0 || n > size() + 1)
        return false;
    {
        const std::scoped_lock lock(mutex_);
        work_ = &work;
        wanted_ = n;
        running_ = n - 1;
        ++round_;
    }
    wake_.notify_all();
    work(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
    return true;
}

void HelperThreads::Serve(const std::stop_token& stop, unsigned k) {
    unsigned seen = 0;
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [&] { return round_ != seen; })) {
        seen = round_;
        if (k >= wanted_)
            continue;
        const std::function<void(unsigned)>& work = *work_;
        lock.unlock();
        work(k);
        lock.lock();
        if (--running_ == 0)
            done_.notify_one();
    }
}

} // namespace velloran
#endif
