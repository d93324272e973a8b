#pragma once
// Global's questions about the loaded scenes and the network, and the one scene operation. Reached as
// Global::Name (Global derives from this).
#include <string_view>

class GlobalScenes {
public:
    GlobalScenes() = delete;

    // One of the loaded scenes (the keep-across-loads one aside) has exactly that name.
    static bool IsSceneCurrentlyLoaded(std::string_view sceneName);
    // Through a local-area network: true; only through the carrier's data network: true unless
    // onlyWifi; not reachable: false.
    static bool IsInternetAvailable(bool onlyWifi);
    // When a scene of that name is loaded, every other loaded scene (the keep-across-loads one aside) is
    // unloaded at the end of the frame; otherwise a warning and nothing changes.
    static void KeepJustThisScene(std::string_view sceneName);
};
