#include "ui/ImageLoaderManager.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Pictures.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "ui/ImageLoader.h"

void ImageLoaderManager::RegisterType() {
    engine::TypeRegistry::Register<ImageLoaderManager>("ImageLoaderManager")
        .Field("defaultImage", &ImageLoaderManager::defaultImage)
        .Field("defaultSprite", &ImageLoaderManager::defaultSprite)
        .Field("updateInterval", &ImageLoaderManager::updateInterval)
        .Field("mainCanvas", &ImageLoaderManager::mainCanvas)
        .Field("borderSize", &ImageLoaderManager::borderSize)
        .Method("RefreshStatuses", &ImageLoaderManager::RefreshStatuses);
}

void ImageLoaderManager::Awake() {
    if (sInst) Global::Assert(false, "Singleton fail. Instance already exists: " + sInst->gameObject()->name());
    sInst = this;
    ComputeCanvasRect();
}

void ImageLoaderManager::AddLoader(ImageLoader* loader) { loaders.emplace_back(loader); }

void ImageLoaderManager::ComputeCanvasRect() {
    screenWidth = engine::Screen::Width();
    screenHeight = engine::Screen::Height();
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // The screen's corners in the loaders' world, through mainCanvas's camera. A canvas drawn over the
    // screen has none (its world units are the screen's pixels); one drawn through a camera carries it.
    engine::Vector3 p0{0, 0, 0}, p1{w, h, 0};
    engine::GameObject* canvas = mainCanvas.Get();
    if (!canvas) Global::DebugLogWarning("ImageLoaderManager: no mainCanvas; the screen's pixels are the view");
    if (engine::Camera* camera = canvas ? canvas->GetComponent<engine::Camera>() : nullptr) {
        p0 = camera->ScreenToWorldPoint(p0);
        p1 = camera->ScreenToWorldPoint(p1);
    }
    const float bx = (p1.x - p0.x) * borderSize, by = (p1.y - p0.y) * borderSize;
    canvasRect = engine::Rect(p0.x - bx, p0.y - by, (p1.x + bx) - (p0.x - bx), (p1.y + by) - (p0.y - by));
}

int ImageLoaderManager::RefreshLoaders() {
    // Loaders whose objects are gone leave the list here, in place.
    loaders.erase(std::remove_if(loaders.begin(), loaders.end(), [](const engine::Ref<ImageLoader>& l) { return !l; }),
                  loaders.end());
    int loaded = 0;
    for (const auto& ref : loaders)
        if (ImageLoader* loader = ref.Get(); loader && loader->UpdateImageRequirement()) ++loaded;
    return loaded;
}

void ImageLoaderManager::RefreshStatuses() {
    const int loaded = RefreshLoaders();
    Global::DebugLog("ImageLoaderManager: Loaded = " + std::to_string(loaded) + " / " + std::to_string(loaders.size()));
}

void ImageLoaderManager::Update() {
    // A resized window (or a turned phone) moves what is on screen: every loader looks again. Kept beyond
    // working the view out once at wake, since a stale view would load and drop the wrong pictures.
    if (engine::Screen::Width() != screenWidth || engine::Screen::Height() != screenHeight) {
        ComputeCanvasRect();
        RefreshLoaders();
    }
    if (updateInterval <= 0) return;
    stateTime += engine::Time::DeltaTime();
    if (stateTime > updateInterval) {
        RefreshStatuses();
        stateTime = 0;
    }
}

// After the frame's loads and unloads: pictures nothing holds any more are freed.
void ImageLoaderManager::LateUpdate() { engine::Pictures::ReleaseUnused(); }
