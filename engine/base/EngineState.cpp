#include "engine/base/EngineState.h"

namespace engine {

EngineState* EngineState::current_ = nullptr;

EngineState::EngineState() : previous_(current_) { current_ = this; }

EngineState::~EngineState() {
    // Parts go last made slot first.
    while (!parts_.empty()) parts_.pop_back();
    current_ = previous_;
}

EngineState& EngineState::Default() {
    // Made on first use, whatever order the process starts in, and never destroyed: code that runs as the
    // process ends may still read it.
    static EngineState* owner = new EngineState(DefaultOwner{});
    return *owner;
}

std::size_t EngineState::NextSlot() {
    static std::size_t next = 0;
    return next++;
}

} // namespace engine
