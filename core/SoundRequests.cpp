/*
 * Keeps one sound bank pointer per World, null until a bank answers.
 */
#include "core/SoundRequests.h"

#include "engine/base/EngineState.h"

namespace {
struct Place {
    SoundRequests* bank = nullptr;
};
SoundRequests*& Bank() { return engine::EngineState::Of<Place>().bank; }
} // namespace

SoundRequests* SoundRequests::Current() { return Bank(); }

void SoundRequests::Answer(SoundRequests* bank) { Bank() = bank; }

void SoundRequests::Leave(SoundRequests* bank) {
    // The comparison keeps a bank that leaves late from clearing the place after another has taken
    // it.
    if (Bank() == bank) Bank() = nullptr;
}
