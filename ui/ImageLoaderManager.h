#pragma once
// The scene's one list of image loaders and the view they load for: the screen widened by a border on
// every side (a fraction of its width left and right, of its height top and bottom), in the world of
// mainCanvas's camera, worked out again whenever the screen changes size. Re-checks every loader at a set interval and
// whenever the screen manager's transition callback runs, and lets the picture cache free what the loaders gave up.
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class GameObject;
}
class ImageLoader;

class ImageLoaderManager : public engine::SingleInstance<ImageLoaderManager> {
public:
    // sInst (SingleInstance): the one instance
    // Every loader that has woken, in wake order; destroyed ones are dropped at the next refresh.
    static inline std::vector<engine::Ref<ImageLoader>> loaders;
    // The widened screen, in the loaders' world units (screen pixels for a canvas drawn over the screen).
    static inline engine::Rect canvasRect;

    std::string defaultImage;                   // given back to texture-based loaders ("" for none)
    std::string defaultSprite;                  // given back to sprite-based loaders
    float updateInterval = 0;                   // seconds between automatic refreshes; 0 never refreshes by itself
    engine::Ref<engine::GameObject> mainCanvas; // the canvas the loaders stand on; its camera, if any, maps the screen
    float borderSize = 0;                       // e.g. 0.25 adds a quarter of the screen on every side
    float stateTime = 0;

    static void AddLoader(ImageLoader* loader);
    // Every loader checked in list order (switched-off ones too), then the count logged.
    void RefreshStatuses();
    // The checks alone: how many loaders hold their picture. Allocates nothing.
    int RefreshLoaders();
    // The view from the canvas (or the screen) and the border.
    void ComputeCanvasRect();

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    int screenWidth = 0, screenHeight = 0; // the screen the view was worked out for
};
