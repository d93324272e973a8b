#include "audio/SoundManager.h"

#include "core/Global.h"
#include "puzzle/BoardEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void SoundManager::RegisterType() { engine::TypeRegistry::Register<SoundManager>("SoundManager"); }

void SoundManager::Awake() {
    sInst = this;
    initialised = true;
    Global::DebugLog("SoundManager: no audio device yet; sounds are tracked, not heard");
    // The board's sounds have no position; the source is kept only for a tile's live sound.
    boardPlayHandle = BoardEvents::soundRequested.Subscribe([this](const SoundDef& def, engine::Ref<engine::GameObject>& source) {
        if (sInst == this) source = PlaySound(def, nullptr);
    });
    boardStopHandle = BoardEvents::soundStopRequested.Subscribe([this](const engine::Ref<engine::GameObject>& source) {
        if (sInst == this) StopSound({source});
    });
}

void SoundManager::OnDestroy() {
    BoardEvents::soundRequested.Unsubscribe(boardPlayHandle);
    BoardEvents::soundStopRequested.Unsubscribe(boardStopHandle);
    if (sInst == this) sInst = nullptr;
}

engine::Ref<engine::GameObject> SoundManager::PlaySound(const SoundDef& def, engine::Transform* trans) {
    if (def.IsEmpty()) return {};
    engine::Transform* parent = trans ? trans : transform();
    engine::GameObject* source = nullptr;
    for (const auto& ref : sources) {
        engine::GameObject* s = ref.Get();
        if (s && !s->activeSelf() && s->name() == def.sounds) {
            source = s;
            break;
        }
    }
    if (!source) {
        source = engine::GameObject::Create(def.sounds, parent);
        sources.emplace_back(source);
    } else {
        source->transform()->SetParent(parent, false);
        source->SetActive(true);
    }
    return source;
}

void SoundManager::StopSound(const std::vector<engine::Ref<engine::GameObject>>& aSrcList) {
    for (const auto& ref : aSrcList) {
        if (engine::GameObject* s = ref.Get()) {
            s->SetActive(false);
            s->transform()->SetParent(nullptr, true);
        }
    }
}

bool SoundManager::IsPlaying(const engine::Ref<engine::GameObject>& source) const {
    engine::GameObject* s = source.Get();
    return s && s->activeSelf();
}

void SoundManager::FadeMusic(bool fadeIn) {
    Global::DebugLog(fadeIn ? "SoundManager: music fades in (no music yet)" : "SoundManager: music fades out (no music yet)");
}

void SoundManager::PlayMusic(const std::string& track, float volume, float delay, bool looping) {
    lastMusicTrack = track;
    Global::DebugLog("SoundManager: music " + track + " at volume " + std::to_string(volume) + " after " +
                     std::to_string(delay) + "s" + (looping ? ", looping" : "") + " (no music yet)");
}
