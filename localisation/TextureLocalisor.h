#pragma once
// A UI image that shows the picture assetName + "_" + the language's name ("Title" shows "Title_French"
// in French), loaded when a language is chosen. A language without its picture keeps the one shown.
#include <string>

#include "engine/scene/Component.h"

class TextureLocalisor : public engine::Component {
public:
    std::string assetName; // scene data: the picture's base name
    bool loaded = false;   // a load was asked for at least once

    // languageNameExtension is "_" + the language's name.
    void Load(const std::string& languageNameExtension);

    static void RegisterType();
};
