#pragma once
// Loads its named picture into the ImageAccessor beside it while its object is needed: active and (unless
// checkVisible is off) overlapping the screen widened by ImageLoaderManager's border, or always when
// forced. Otherwise the accessor gets the manager's default picture back and the named one is handed to
// the picture cache to be freed once nothing draws it. It re-checks itself only after moving, being
// enabled or being given a new name; the manager's refreshes catch the rest.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class ImageAccessor;

class ImageLoader : public engine::Component {
public:
    std::string imageName;          // the picture's name; "" shows the default
    bool forceAlwaysLoaded = false; // loaded whatever its visibility and activity
    bool checkVisible = true;       // off: being active is enough

    bool imageLoaded = false; // the named picture (or, for "", the default) is in the accessor
    bool statusReady = false; // settled for the current position
    engine::Vector3 lastReadyPosition;

    // A new picture name; shown at the next check. The old picture stays until then.
    void SetImage(const std::string& newImageName);
    // Settles the need now; answers imageLoaded.
    bool UpdateImageRequirement();
    // The per-frame step: a check only when the loader moved or was told to.
    void Tick();

    // The named picture it shows now ("" for none or the default).
    const std::string& shown() const { return shownName; }

    static void RegisterType();

protected:
    void Awake() override { Initialise(); }
    void OnEnable() override { statusReady = false; }
    void Update() override { Tick(); }

private:
    void Initialise();
    bool Needed();
    void Load();
    void Unload();
    void ShowDefault();
    // Hands the picture to the cache to free, unless another loader still shows it.
    void LetGo(const std::string& picture);
    // Texture-based (a raw image or a mesh) by the accessor's kind, not by what it shows now: a raw image
    // with no texture yet is still one.
    bool TextureBased();

    engine::Ref<ImageAccessor> image;
    bool initialised = false;
    std::string shownName;   // the named picture in the accessor, for the cache to free once it leaves
    std::string missingName; // reported already; a missing picture is reported once
};
