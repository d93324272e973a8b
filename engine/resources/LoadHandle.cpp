/*
 * Waits by pumping Resources one step at a time on the calling thread until the shared state is
 * done; a drained queue ends the wait as a failure.
 */
#include "engine/resources/LoadHandle.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

bool LoadHandle::WaitForCompletion() const {
    if (!state) {
        Log::Error("waiting on a load that was never started");
        return false;
    }
    while (!state->done) {
        if (!Resources::PumpOne()) {
            Log::Error("a load was waited on that is no longer pending");
            return false;
        }
    }
    return state->succeeded;
}

} // namespace engine
