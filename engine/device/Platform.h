#pragma once
// Which platform the program was built for, and whether that is a phone or tablet. Start-up switches
// read it to hide objects that one platform must not show; tests override it.
#include <optional>
#include <string_view>

namespace engine {

class Platform {
public:
    enum class Kind {
        Linux,
        Android,
        IOS,
        Other
    };

    static Kind Current();
    // A phone or tablet, as opposed to a desktop.
    static bool IsMobileDevice();
    static std::string_view Name(Kind kind);

    // Makes Current() answer kind until cleared with nullopt; for tests.
    static void SetOverride(std::optional<Kind> kind);
};

} // namespace engine
