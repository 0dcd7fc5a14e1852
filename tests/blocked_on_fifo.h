#pragma once

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace velloran::testing {

// Runs action and tells whether it waited on the FIFO: if it is still running after a generous
// while, the FIFO is opened for writing, which lets a reader stuck in its open go on, so a
// reader that blocks fails its test instead of hanging it.
template <typename Action> bool BlockedOnFifo(const std::filesystem::path& fifo, Action&& action) {
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    bool blocked = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        auto patience = std::chrono::seconds(10);
        while (!finishedChanged.wait_for(lock, patience, [&] { return finished; })) {
            blocked = true;
            // Fails until the reader is inside its open; then releases it.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd != -1)
                ::close(fd);
            patience = std::chrono::seconds(1);
        }
    });
    action();
    {
        const std::lock_guard lock(mutex);
        finished = true;
    }
    finishedChanged.notify_one();
    watchdog.join();
    return blocked;
}

} // namespace velloran::testing
