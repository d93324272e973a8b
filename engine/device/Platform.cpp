/*
 * Fixes the platform at compile time from predefined macros, with a runtime override that Current
 * consults first and IsMobileDevice therefore follows.
 */
#include "engine/device/Platform.h"

namespace engine {

namespace {
std::optional<Platform::Kind> override_;

constexpr Platform::Kind BuiltFor() {
#if defined(__ANDROID__)
    // Tested before Linux, because Android compilers define __linux__ as well.
    return Platform::Kind::Android;
#elif defined(__APPLE__)
    return Platform::Kind::IOS;
#elif defined(__linux__)
    return Platform::Kind::Linux;
#else
    return Platform::Kind::Other;
#endif
}
} // namespace

Platform::Kind Platform::Current() { return override_ ? *override_ : BuiltFor(); }

bool Platform::IsMobileDevice() {
    const Kind kind = Current();
    return kind == Kind::Android || kind == Kind::IOS;
}

std::string_view Platform::Name(Kind kind) {
    switch (kind) {
    case Kind::Linux: return "Linux";
    case Kind::Android: return "Android";
    case Kind::IOS: return "iOS";
    case Kind::Other: break;
    }
    // Also catches a value outside the enumeration, so the function always returns a name.
    return "Other";
}

void Platform::SetOverride(std::optional<Kind> kind) { override_ = kind; }

} // namespace engine
