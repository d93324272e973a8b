#pragma once
// Where recorded events go once collection has started: one JSON text per event, without its line end.
// The client calls it from its own writer thread, one call at a time.
#include <span>
#include <string>

namespace engine {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // All or nothing: false when the lines could not be kept; the client then keeps them and tries again.
    // A text that says why goes into error.
    virtual bool Write(std::span<const std::string> lines, std::string& error) = 0;
};

} // namespace engine
