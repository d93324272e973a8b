#pragma once
// The named sorting layers, drawn in the order listed in assets/settings/SortingLayers.json (read on
// first use). "Default" always exists; without a usable file it is the only layer.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // Position in drawing order (0 is drawn first), or -1 for a name that is not a layer.
    static int IndexOf(std::string_view name);
    // Like IndexOf, but an unknown name logs once and gives Default's position.
    static int Resolve(std::string_view name);
    static const std::vector<std::string>& Names();
    // Changes whenever the layers do, so a cached index can tell it is stale.
    static unsigned Generation();

    // Replaces the layers (a list without "Default" gets it appended); false (logged) for a list with
    // an empty or repeated name, which changes nothing.
    static bool Set(std::vector<std::string> names);
};

} // namespace engine
