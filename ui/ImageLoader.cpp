/*
 * Decides when a named picture must be in the accessor and swaps it with the default as that need
 * changes. Tick clears statusReady on movement and, while it is clear, runs
 * UpdateImageRequirement, which asks Needed and calls Load or Unload when the answer differs from
 * imageLoaded. shownName records the named picture last given to the accessor, so the old one can
 * be released after its replacement is in place. LetGo looks through the manager's shared list
 * first, which is why each loader adds itself there.
 */
#include "ui/ImageLoader.h"

#include "core/Global.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UIRect.h"
#include "ui/ImageAccessor.h"
#include "ui/ImageLoaderManager.h"
#include "ui/PreserveAspect.h"

namespace {
// Squared distance, which spares a square root: a move of about 0.00001 units or more counts.
constexpr float kMovedSqr = 1e-10f;
}

void ImageLoader::RegisterType() {
    engine::TypeRegistry::Register<ImageLoader>("ImageLoader")
        .Field("imageName", &ImageLoader::imageName)
        .Field("forceAlwaysLoaded", &ImageLoader::forceAlwaysLoaded)
        .Field("checkVisible", &ImageLoader::checkVisible)
        .Method("SetImage", &ImageLoader::SetImage);
}

void ImageLoader::Initialise() {
    // Reached from the wake, SetImage and each check, so the guard keeps the loader from being
    // listed twice.
    if (initialised) return;
    image = GetComponent<ImageAccessor>();
    Global::Assert(static_cast<bool>(image), "Needs an image Accessor");
    ImageLoaderManager::AddLoader(this);
    initialised = true;
}

void ImageLoader::SetImage(const std::string& newImageName) {
    Initialise();
    if (newImageName.empty()) Global::Assert(false, "Empty image name: " + gameObject()->name());
    if (newImageName == imageName) return;
    imageName = newImageName;
    imageLoaded = false;
    statusReady = false;
}

void ImageLoader::Tick() {
    const engine::Vector3 at = transform()->position();
    // Measured from the last settled position, not the last frame, so slow drift adds up until it
    // triggers a check.
    if ((at - lastReadyPosition).SqrMagnitude() >= kMovedSqr) statusReady = false;
    if (!statusReady) UpdateImageRequirement();
}

bool ImageLoader::Needed() {
    if (forceAlwaysLoaded) return true;
    if (!gameObject()->activeInHierarchy()) return false;
    if (!checkVisible) return true;
    const engine::Transform& t = *transform();
    if (t.rect()) {
        engine::Vector3 corners[4];
        engine::UIRect::GetWorldCorners(t, corners);
        const engine::Rect& view = ImageLoaderManager::canvasRect;
        // Strict on every side: a rectangle that only touches the view is not in it.
        return corners[0].x < view.XMax() && corners[2].x > view.XMin() && corners[0].y < view.YMax() &&
               corners[2].y > view.YMin();
    }
    // Without a rectangle the renderer's own visibility decides, and an object with no renderer is
    // not needed.
    const engine::Renderer* renderer = GetComponent<engine::Renderer>();
    return renderer && renderer->isVisible();
}

bool ImageLoader::UpdateImageRequirement() {
    Initialise();
    const bool needed = Needed();
    if (needed && !imageLoaded) Load();
    else if (!needed && imageLoaded) Unload();
    statusReady = true;
    lastReadyPosition = transform()->position();
    return imageLoaded;
}

bool ImageLoader::TextureBased() {
    ImageAccessor* accessor = image.Get();
    return accessor && accessor->type() != ImageAccessor::ET_UI_IMAGE;
}

void ImageLoader::ShowDefault() {
    ImageAccessor* accessor = image.Get();
    if (!accessor) return;
    ImageLoaderManager* manager = ImageLoaderManager::sInst;
    if (TextureBased()) accessor->SetImage(manager ? manager->defaultImage : std::string());
    else accessor->SetSprite(manager ? manager->defaultSprite : std::string());
}

void ImageLoader::Load() {
    ImageAccessor* accessor = image.Get();
    // Set even when there is no accessor, so later checks do not try again.
    imageLoaded = true;
    if (!accessor) return;
    const std::string previous = shownName;
    if (imageName.empty()) {
        ShowDefault();
        shownName.clear();
    } else {
        const bool texture = TextureBased();
        // Run for textures too, as a test that the picture exists; missingName keeps a reload of
        // the same name from reporting again.
        if (!engine::Pictures::LoadSprite(imageName) && missingName != imageName) {
            missingName = imageName;
            Global::Assert(false,
                           std::string(texture ? "Failed to load resource: \"" : "Failed to load sprite resource: \"") +
                               imageName + "\"");
        }
        if (texture) accessor->SetImage(imageName);
        else accessor->SetSprite(imageName);
        shownName = imageName;
    }
    // A name change replaced an older picture, which may go now.
    if (!previous.empty() && previous != shownName) LetGo(previous);
    // Comes after the accessor has its new picture, because the aspect is worked out from the name
    // read back through it.
    if (PreserveAspect* aspect = GetComponent<PreserveAspect>()) aspect->PreserveImageAspect();
}

void ImageLoader::Unload() {
    ShowDefault();
    imageLoaded = false;
    const std::string picture = std::move(shownName);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    shownName.clear();
    if (!picture.empty()) LetGo(picture);
}

void ImageLoader::LetGo(const std::string& picture) {
    // Images show pictures by name, so the cache cannot see that another loader's image still uses it.
    for (const auto& ref : ImageLoaderManager::loaders)
        if (const ImageLoader* other = ref.Get(); other && other != this && other->shown() == picture) return;
    engine::Pictures::Release(picture);
}
