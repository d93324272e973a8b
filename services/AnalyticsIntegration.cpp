/*
 * Starts the analytics client and turns game results into named events for it. Start launches a
 * routine that polls the client once a frame until it is ready or has failed, then sets the user
 * id and starts collection unless consent is required. The recording methods don't depend on that
 * routine: each builds its event and passes it to Record, which looks up the current client anew.
 */
#include "services/AnalyticsIntegration.h"

#include "core/Global.h"
#include "engine/analytics/Analytics.h"
#include "engine/device/Device.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/TypeRegistry.h"

namespace {
constexpr const char* kEnvironment = "production";

// The client, or null after one warning: a game started without one records nothing.
engine::Analytics* Client() { return engine::Analytics::Current(); }

// Without a client the event is dropped here, so callers need no check of their own.
void Record(engine::AnalyticsEvent event) {
    if (engine::Analytics* client = Client()) client->RecordEvent(std::move(event));
}
} // namespace

void AnalyticsIntegration::RegisterType() {
    engine::TypeRegistry::Register<AnalyticsIntegration>("AnalyticsIntegration")
        .Field("requireConsent", &AnalyticsIntegration::requireConsent);
}

void AnalyticsIntegration::Start() {
    if (!Client()) {
        Global::DebugLogWarning("Analytics: no analytics client; events are not recorded");
        return;
    }
    engine::StartRoutine(this, StartClient());
}

engine::Routine AnalyticsIntegration::StartClient() {
    engine::Analytics* client = Client();
    client->Initialise({kEnvironment});
    // The game goes on meanwhile; the client reports itself ready in a later frame.
    for (;;) {
        co_await engine::WaitFrames(1);
        // Fetched again after every wait, because the client may have gone away or been replaced
        // in the meantime; a pointer kept from before could be stale.
        client = Client();
        if (!client) co_return;
        const engine::Analytics::InitState state = client->State();
        if (state == engine::Analytics::InitState::Failed) co_return; // the client has logged why
        if (state == engine::Analytics::InitState::Succeeded) break;
    }
    // With consent required the routine ends here, with the client running but no user id set and
    // no collection started.
    if (requireConsent) co_return;
    // Every player of one version shares this id: nothing identifies a person.
    client->SetExternalUserId("ANON" + engine::Device::AppVersion());
    ConsentGiven();
}

void AnalyticsIntegration::ConsentGiven() {
    if (engine::Analytics* client = Client()) client->StartDataCollection();
}

void AnalyticsIntegration::RecordLevelProgressEvent(const std::string& uniqueUD, int levelIndex, int numTries) {
    engine::AnalyticsEvent event("LevelClear");
    // The braces widen int to the 64-bit type and would refuse a narrowing conversion at compile
    // time.
    event.Add("LevelID", uniqueUD).Add("LevelIndex", std::int64_t{levelIndex}).Add("Tries", std::int64_t{numTries});
    Record(std::move(event));
}

void AnalyticsIntegration::RecordLevelRatingEvent(const std::string& uniqueUD, int levelIndex, int ratingDifficulty,
                                                  int ratingFun) {
    engine::AnalyticsEvent event("LevelRating");
    event.Add("LevelID", uniqueUD)
        .Add("LevelIndex", std::int64_t{levelIndex})
        .Add("RatingDifficulty", std::int64_t{ratingDifficulty})
        .Add("RatingFun", std::int64_t{ratingFun});
    Record(std::move(event));
}

void AnalyticsIntegration::RecordEOGRatingEvent(int visuals, int gameplay, int playOnMobile) {
    engine::AnalyticsEvent event("EOGRating");
    event.Add("Visuals", std::int64_t{visuals})
        .Add("Gameplay", std::int64_t{gameplay})
        .Add("PlayOnMobile", std::int64_t{playOnMobile});
    Record(std::move(event));
}
