#pragma once
// Whether the internet can be reached, and through what: the carrier's data network or a local-area
// network (Wi-Fi or cable). On the desktop it is read from the network interfaces that are up; tests
// override it.
#include <optional>

namespace engine {

class NetworkReachability {
public:
    enum class Reach {
        NotReachable,
        ViaCarrierDataNetwork,
        ViaLocalAreaNetwork
    };

    static Reach Current();
    // Makes Current() answer reach until cleared with nullopt; for tests.
    static void SetOverride(std::optional<Reach> reach);
};

} // namespace engine
