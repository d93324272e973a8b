#include "engine/analytics/Analytics.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/analytics/JsonLinesFile.h"
#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/time/Time.h"

namespace engine {

Analytics* Analytics::current_ = nullptr;

namespace {
// Events a writer pass takes at most, so a long queue still goes out in bounded writes.
constexpr std::size_t kBatch = 64;

std::string UtcText(std::chrono::system_clock::time_point time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96]; // room for any year the integers can hold
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}
} // namespace

Analytics::Analytics(std::unique_ptr<AnalyticsSink> sink) : previous_(current_), sink_(std::move(sink)) {
    current_ = this;
    writer_ = std::thread([this] { WriterLoop(); });
}

Analytics::~Analytics() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
    std::unique_lock lock(mutex_);
    ReportErrors(lock);
    current_ = previous_;
}

Analytics* Analytics::Current() { return current_; }

void Analytics::Initialise(Options options) {
    std::lock_guard lock(mutex_);
    if (state_ != InitState::NotStarted) return;
    options_ = std::move(options);
    state_ = InitState::Pending;
    initFrame_ = Time::FrameCount();
}

Analytics::InitState Analytics::State() {
    std::unique_lock lock(mutex_);
    // Settled in the first frame after the request, whenever it is asked: the game never sees it sooner,
    // and a fast headless run sees it at the same frame as a window.
    if (state_ == InitState::Pending && Time::FrameCount() > initFrame_) {
        state_ = options_.environmentName.empty() ? InitState::Failed : InitState::Succeeded;
        if (state_ == InitState::Failed) pendingError_ = "initialisation failed: the options name no environment";
    }
    ReportErrors(lock);
    return state_;
}

void Analytics::SetExternalUserId(std::string id) {
    std::lock_guard lock(mutex_);
    userId_ = std::move(id);
}

std::string Analytics::ExternalUserId() {
    std::lock_guard lock(mutex_);
    return userId_;
}

void Analytics::StartDataCollection() {
    {
        std::lock_guard lock(mutex_);
        if (collecting_) return;
        // The data folder is read here, on the main thread, as it stands when the player agreed.
        if (!sink_) sink_ = std::make_unique<JsonLinesFile>(DataFolder::Get() / JsonLinesFile::kFileName);
        collecting_ = true;
    }
    wake_.notify_all();
}

bool Analytics::IsCollecting() {
    std::lock_guard lock(mutex_);
    return collecting_;
}

bool Analytics::RecordEvent(AnalyticsEvent event) {
    std::unique_lock lock(mutex_);
    ReportErrors(lock);
    if (queue_.size() >= kQueueLimit) {
        ++dropped_;
        if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning("analytics: " + std::to_string(kQueueLimit) + " events wait already; \"" + event.name +
                         "\" and any more until they are written are dropped");
        }
        return false;
    }
    queue_.push_back({std::move(event), std::chrono::system_clock::now()});
    const bool wakeWriter = collecting_;
    lock.unlock();
    if (wakeWriter) wake_.notify_one();
    return true;
}

bool Analytics::Flush() {
    std::unique_lock lock(mutex_);
    if (collecting_) {
        const std::uint64_t failuresBefore = writeFailures_;
        wake_.notify_one();
        idle_.wait(lock, [&] { return (queue_.empty() && !writing_) || writeFailures_ != failuresBefore; });
    }
    const bool ok = pendingError_.empty();
    ReportErrors(lock);
    return ok && (!collecting_ || queue_.empty());
}

std::size_t Analytics::QueuedCount() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::size_t Analytics::DroppedCount() {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void Analytics::ReportErrors(std::unique_lock<std::mutex>& lock) {
    if (pendingError_.empty()) return;
    std::string error = std::move(pendingError_);
    pendingError_.clear();
    lock.unlock();
    Log::Error("analytics: " + error);
    lock.lock();
}

std::string Analytics::FormatLine(const Queued& queued) const {
    // Ordered, so the parameters keep the order they were added in.
    nlohmann::ordered_json line;
    line["time"] = UtcText(queued.time);
    line["environment"] = options_.environmentName;
    line["userId"] = userId_;
    line["event"] = queued.event.name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const AnalyticsEvent::Parameter& p : queued.event.parameters)
        std::visit([&](const auto& value) { parameters[p.name] = value; }, p.value);
    line["parameters"] = std::move(parameters);
    // Text that is not UTF-8 is replaced (U+FFFD), never refused: an event is never lost to its text.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::WriterLoop() {
    std::vector<std::string> lines;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || (collecting_ && !queue_.empty() && !writing_); });
        if (collecting_ && !queue_.empty()) {
            const std::size_t count = std::min(kBatch, queue_.size());
            lines.clear();
            for (std::size_t i = 0; i < count; ++i) lines.push_back(FormatLine(queue_[i]));
            writing_ = true;
            lock.unlock();
            std::string error;
            const bool written = sink_->Write(lines, error);
            lock.lock();
            writing_ = false;
            if (written) {
                failureReported_ = false;
                queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
                if (queue_.empty()) warnedFull_ = false;
            } else {
                // Kept for the next try (the next record or flush); the main thread logs why, once for a run of
                // failures: a broken disk fails every try.
                ++writeFailures_;
                if (!failureReported_) pendingError_ = error.empty() ? "the events could not be written" : error;
                failureReported_ = true;
                idle_.notify_all();
                if (stop_) return;
                wake_.wait(lock); // until something new happens, rather than spinning on a broken disk
                continue;
            }
            if (queue_.empty()) idle_.notify_all();
            continue;
        }
        if (stop_) return;
    }
}

} // namespace engine
