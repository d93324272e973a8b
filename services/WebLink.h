#pragma once
// A button that opens a web link; a url beginning with '#' is a key of the language table, so each
// language can have its own address.
#include <string>

#include "engine/scene/Component.h"

class WebLink : public engine::Component {
public:
    std::string url; // set in the scene

    // Bound to the button's click. The link opener refuses (and logs) anything but an http, https or
    // mailto link, so a missing key's "[*] #KEY" is never opened.
    void WebLinkExternal();

    static void RegisterType();
};
