/*
 * Decodes queued clips on a small pool of threads that starts with the first clip added. The
 * threads sleep on wake_ while the queue is empty and signal idle_ when nothing is waiting or
 * being decoded. One mutex guards the queue, the busy count and the stop flag, and it is released
 * during the decode itself.
 */
#include "engine/audio/ClipDecodeWorkers.h"

#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr int kThreads = 2;
// A higher nice value means a lower priority; on Linux setpriority with a thread id changes that
// thread alone.
constexpr int kNice = 10;

class Workers {
public:
    ~Workers() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true; // what is still waiting is dropped: the process is ending
        }
        wake_.notify_all();
        // A decode already under way runs to its end before the join returns.
        for (std::thread& t : threads_) t.join();
    }

    void Add(std::shared_ptr<const AudioClip> clip) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(clip));
            if (threads_.empty())
                for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { Work(); });
        }
        wake_.notify_one();
    }

    void WaitForAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty queue is not enough: the last clips may have been taken but still be decoding.
        idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    }

private:
    void Work() {
        // Below the frames' own threads: a decode may wait for a free core, a frame should not.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            std::shared_ptr<const AudioClip> clip = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the pop, so WaitForAll cannot see a moment when the
            // clip is neither queued nor busy.
            ++busy_;
            lock.unlock();
            clip->Decode();
            // Dropped before relocking: if this was the last reference, the clip is destroyed
            // without holding up the other threads.
            clip.reset();
            lock.lock();
            --busy_;
            if (queue_.empty() && busy_ == 0) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<const AudioClip>> queue_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    bool stop_ = false;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

} // namespace

void ClipDecodeWorkers::Add(std::shared_ptr<const AudioClip> clip) {
    // Null and ready clips are passed over without starting the threads.
    if (clip && !clip->IsReady()) TheWorkers().Add(std::move(clip));
}

void ClipDecodeWorkers::WaitForAll() { TheWorkers().WaitForAll(); }

} // namespace engine
