#pragma once
// Shows its tag (as a rule a '#' key of the language table) in the current language and font on the
// label of its object, and follows every language change while it is registered (from its start until
// it is destroyed). Needs a TextAccessor on the same object.
//
// An empty tag at start takes the label's own text when that is a key, so one label template serves
// every label: a scene only writes the key as the label's text. A label whose text is not a key (a
// counter, a name) keeps an empty tag, and the localisor leaves its text to whoever sets it.
//
// A label given a language keeps to it (and, on a basic text, its font) whatever the current language: a language
// switch names each language in itself, so that a reader finds their own among the others.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class TextAccessor;

class TextLocalisor : public engine::Component {
public:
    std::string stringTag; // scene data
    int language = -1;     // scene data: the language shown; -1 follows the current one

    // Re-reads the text and font of the tag; nothing while the tag is empty.
    void Set();
    void Set(const std::string& newStringTag);

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    TextAccessor* Accessor();

    engine::Ref<TextAccessor> accessor;
    std::string shown; // reused for each look-up
};
