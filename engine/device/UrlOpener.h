#pragma once
// Opens web and mail links with the system's handler (SDL's URL opener, which starts the handler
// directly, never through a shell). Only http, https and mailto links without control characters or
// spaces are opened; anything else is refused and logged, so a text that is not a link (a missing
// language key's "[*] #KEY") never reaches the handler. Tests record links instead of launching them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // False (logged) when the link is refused, or the system could not open it: on a Linux desktop, also
    // when no link handler is installed.
    static bool Open(std::string_view url);
    static bool IsOpenable(std::string_view url);

    // While on, Open keeps each accepted link in Opened() and launches nothing; for tests.
    static void SetRecordOnly(bool recordOnly);
    static const std::vector<std::string>& Opened();
    static void ClearRecord();
};

} // namespace engine
