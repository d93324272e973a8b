#include "engine/app/App.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

namespace engine {

App* App::current_ = nullptr;

// Apps nest: each remembers the one that was current and its destructor puts that one back, so
// they must be destroyed in the reverse order of their creation.
App::App(Settings settings) : previous_(current_), settings_(settings) {
    if (!std::isfinite(settings_.frameTime) || settings_.frameTime <= 0.0f) {
        Log::Error("frame time must be more than zero, refused: " + std::to_string(settings_.frameTime));
        settings_.frameTime = Settings{}.frameTime;
    }
    current_ = this;
}

App::~App() { current_ = previous_; }

App* App::Current() { return current_; }

void App::SetPhase(FramePhase phase, std::function<void()> work) {
    phases_[static_cast<std::size_t>(phase)] = std::move(work);
}

void App::SetIdleWait(std::function<void(double)> wait) { idleWait_ = std::move(wait); }

void App::RunPhase(FramePhase phase) {
    if (const auto& work = phases_[static_cast<std::size_t>(phase)]) work();
}

void App::RunFrame(float seconds) {
    Time::BeginFrame(seconds);
    FrameActivity::BeginFrame();

    RunPhase(FramePhase::PlatformEvents);
    Input::BeginFrame();

    while (Time::ConsumeFixedStep()) {
        Time::EnterFixedStep();
        FrameActivity::BeginFixedStep();
        world_.FixedUpdate();
        RunPhase(FramePhase::Physics);
        routines_.ResumeFixedStep();
        Time::ExitFixedStep();
    }

    RunPhase(FramePhase::UiEvents);
    world_.Update();
    routines_.ResumeFrame();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Particles);
    world_.LateUpdate();
    RunPhase(FramePhase::UiLayout);
    RunPhase(FramePhase::Audio);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::DebugOverlay);
    sceneJustLoaded_ = world_.HasPendingLoads();
    world_.EndOfFrame();

    // Between frames: callbacks of asynchronous loads see a finished frame, and the next frame sees them.
    bool delivered = false;
    while (Resources::PumpOne()) delivered = true;
    if (delivered) FrameActivity::KeepAwake();
    ++framesRun_;
    EndFrameActivity();
}

double App::IdleSeconds() const {
    // Input given since the frame ended reaches its handlers in the next frame, at once.
    return Input::HasPendingEvents() ? 0.0 : idleSeconds_;
}

void App::EndFrameActivity() {
    routines_.ReportActivity();
    const bool drawn = FrameActivity::DrawnThisFrame();
    ++(drawn ? framesDrawn_ : framesSkipped_);
    // A frame that drew a change is likely followed by more: motion that nothing reported (a component
    // animating from its own Update) keeps the loop awake for as long as it shows.
    if (drawn || FrameActivity::AwakeRequested()) {
        idleSeconds_ = 0;
        return;
    }
    const double longest = Time::MaximumDeltaTime();
    const double wake = FrameActivity::WakeDelay(Time::TimeScale());
    // A negative delay means that no timed wake is due. With a longest wait of 0.3 s, a wake in
    // 0.1 s gives 0.1, one in 2 s gives 0.3, and none gives 0.3.
    idleSeconds_ = wake < 0 ? longest : std::min(wake, longest);
}

float App::NextFrameSeconds() {
    if (settings_.headless) return settings_.frameTime;
    using Clock = std::chrono::steady_clock;
    Clock::time_point now = Clock::now();
    if (const double idle = IdleSeconds(); idle > 0) {
        const auto due = frameEnd_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(idle));
        if (now < due) {
            const double left = std::chrono::duration<double>(due - now).count();
            if (idleWait_) idleWait_(left);
            else std::this_thread::sleep_for(std::chrono::duration<double>(left));
            now = Clock::now();
        }
    } else if (int rate = Time::TargetFrameRate(); rate > 0 && !sceneJustLoaded_) {
        // A scene that has just loaded shows its first frame as soon as it can; the pace holds from there.
        auto due = frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        if (now < due) {
            std::this_thread::sleep_until(due);
            now = Clock::now();
        }
    }
    float seconds = std::chrono::duration<float>(now - frameStart_).count();
    frameStart_ = now;
    return seconds;
}

void App::Step() {
    // Without this, a first frame stepped without Run would be measured from the clock's epoch.
    if (framesRun_ == 0) frameStart_ = frameEnd_ = std::chrono::steady_clock::now();
    RunFrame(NextFrameSeconds());
    frameEnd_ = std::chrono::steady_clock::now();
}

int App::Run() {
    frameStart_ = frameEnd_ = std::chrono::steady_clock::now();
    for (int n = 0; !quit_ && (settings_.frames < 0 || n < settings_.frames); ++n) Step();
    // A phone writes its store when the app goes away; so do we.
    if (!PlayerPrefs::Flush()) {
        Log::Error("the player's preferences could not be written at exit: " + PlayerPrefs::Path().string());
        // A failure code given to Quit is kept; only a success becomes 1.
        if (exitCode_ == 0) exitCode_ = 1;
    }
    return exitCode_;
}

void App::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

} // namespace engine
