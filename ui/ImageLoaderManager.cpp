#include "ui/ImageLoaderManager.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/device/Screen.h"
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

void ImageLoaderManager::OnDestroy() {
    if (sInst == this) sInst = nullptr;
}

void ImageLoaderManager::AddLoader(ImageLoader* loader) { loaders.emplace_back(loader); }

void ImageLoaderManager::ComputeCanvasRect() {
    screenWidth = engine::Screen::Width();
    screenHeight = engine::Screen::Height();
    // A screen-space canvas's world units are screen pixels, and it is laid out only after the wakes, so
    // the screen itself gives the view.
    const engine::Rect screen(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    const float bx = screen.width * borderSize, by = screen.height * borderSize;
    canvasRect = engine::Rect(screen.x - bx, screen.y - by, screen.width + 2 * bx, screen.height + 2 * by);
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
    // A resized window (or a turned phone) moves what is on screen: every loader looks again.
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
