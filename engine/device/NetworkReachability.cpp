/*
 * Answers with the override if one is set, otherwise by scanning the machine's interfaces for a
 * live link.
 */
#include "engine/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

namespace engine {

namespace {
std::optional<NetworkReachability::Reach> override_;

// Modems and phone-style data links name their interfaces so; everything else that is up is a LAN.
bool IsCarrierInterface(std::string_view name) {
    return name.starts_with("wwan") || name.starts_with("rmnet") || name.starts_with("ppp");
}
} // namespace

NetworkReachability::Reach NetworkReachability::Current() {
    if (override_) return *override_;
    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) return Reach::NotReachable;
    Reach reach = Reach::NotReachable;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        // An interface without an address has a null ifa_addr, which the family check would
        // dereference.
        if (!it->ifa_addr || !it->ifa_name) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (!IsCarrierInterface(it->ifa_name)) {
            reach = Reach::ViaLocalAreaNetwork;
            // A LAN settles the answer, while a carrier link is only kept until one turns up: ppp0
            // and eth0 both up give the LAN in either order. Leaving by break still frees the
            // list.
            break;
        }
        reach = Reach::ViaCarrierDataNetwork;
    }
    freeifaddrs(list);
    return reach;
}

void NetworkReachability::SetOverride(std::optional<Reach> reach) { override_ = reach; }

} // namespace engine
