#include "engine/device/UrlOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {
bool recordOnly_ = false;
std::vector<std::string> opened_;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower;
           });
}
// The desktop's link handler, as the URL opener starts it: "xdg-open", found on PATH. The opener answers
// success once it has started the handler's process, so without one a link would vanish unreported.
bool DesktopHandlerFound() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        if (dir.empty()) continue;
        if (access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    }
    return false;
}
} // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7F;
        }))
        return false;
    // Each scheme with what must follow it: a web link needs a host after "//".
    static constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
    return std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view scheme) {
        return StartsWithNoCase(url, scheme) && url.size() > scheme.size();
    });
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        // Quoted as data: the refused text may hold anything.
        std::string shown;
        for (char c : url) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
        Log::Error("link refused (only http, https and mailto links are opened): \"" + shown + "\"");
        return false;
    }
    std::string link(url);
    if (recordOnly_) {
        opened_.push_back(std::move(link));
        return true;
    }
#if defined(__linux__) && !defined(__ANDROID__)
    if (!DesktopHandlerFound()) {
        Log::Error("the link could not be opened: " + link + ": no link handler (xdg-open) is installed");
        return false;
    }
#endif
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Error("the link could not be opened: " + link + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::SetRecordOnly(bool recordOnly) { recordOnly_ = recordOnly; }

const std::vector<std::string>& UrlOpener::Opened() { return opened_; }

void UrlOpener::ClearRecord() { opened_.clear(); }

} // namespace engine
