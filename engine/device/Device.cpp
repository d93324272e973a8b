/*
 * Serves the version string that a macro supplies at compile time.
 */
#include "engine/device/Device.h"

namespace engine {

const std::string& Device::AppVersion() {
    static const std::string version = KINDLING_APP_VERSION;
    return version;
}

} // namespace engine
