#pragma once
// The analytics client. There is no network: recorded events wait in a bounded queue in memory and,
// once data collection has started, a writer thread of the client's own hands them to its sink (by
// default JsonLinesFile in the player's data folder). Until collection starts nothing is written.
//
// Start-up is asynchronous: Initialise() returns at once and the client reports itself ready from the
// next frame on; the game polls State() from a routine. Every call is made on
// the main thread; recording only takes the queue's lock, it never touches a file.
//
// One client is current at a time, like the World: the executable makes one, and so do the tests.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/analytics/AnalyticsSink.h"

namespace engine {

class Analytics {
public:
    static constexpr std::size_t kQueueLimit = 1000;

    struct Options {
        std::string environmentName;
    };
    enum class InitState {
        NotStarted,
        Pending,
        Succeeded,
        Failed
    };

    // A null sink means JsonLinesFile in the data folder as it is when collection starts.
    explicit Analytics(std::unique_ptr<AnalyticsSink> sink = nullptr);
    // Hands what collection allows to the sink, then stops the writer; events never collected are dropped.
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    static Analytics* Current();

    // Settles in the next frame; an empty environment name fails (logged when State() sees it).
    void Initialise(Options options);
    InitState State();
    bool IsInitialised() { return State() == InitState::Succeeded; }

    void SetExternalUserId(std::string id);
    std::string ExternalUserId();
    void StartDataCollection();
    bool IsCollecting();

    // Queues the event with the time it was recorded. False (a warning, once until the queue drains)
    // when kQueueLimit events already wait: the new one is dropped, the queued ones are kept.
    bool RecordEvent(AnalyticsEvent event);
    // Blocks until every queued event has gone to the sink, when collecting; false when a write failed.
    bool Flush();
    std::size_t QueuedCount();
    std::size_t DroppedCount();

private:
    struct Queued {
        AnalyticsEvent event;
        std::chrono::system_clock::time_point time;
    };

    void WriterLoop();
    std::string FormatLine(const Queued& queued) const;
    // Logs on the main thread what the writer ran into.
    void ReportErrors(std::unique_lock<std::mutex>& lock);

    static Analytics* current_;
    Analytics* previous_ = nullptr;

    std::mutex mutex_;
    std::condition_variable wake_; // the writer: work, or stop
    std::condition_variable idle_; // Flush: the queue has drained, or a write failed
    std::unique_ptr<AnalyticsSink> sink_;
    std::deque<Queued> queue_;
    Options options_;
    std::string userId_;
    std::string pendingError_;
    InitState state_ = InitState::NotStarted;
    int initFrame_ = 0; // the frame of the request
    bool collecting_ = false;
    bool writing_ = false;
    bool stop_ = false;
    bool warnedFull_ = false;
    std::uint64_t writeFailures_ = 0;
    bool failureReported_ = false; // the current run of failed writes has been logged; cleared by a success
    std::size_t dropped_ = 0;
    std::thread writer_;
};

} // namespace engine
