#pragma once
// Facts about the program and the machine it runs on that do not change while it runs.
#include <string>

namespace engine {

class Device {
public:
    // The version the build was made as ("0.1.0"), from the project's version.
    static const std::string& AppVersion();
};

} // namespace engine
