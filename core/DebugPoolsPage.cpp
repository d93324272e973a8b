/*
 * Builds the pools and the seeded stream in Awake, initialises the pools in Start, and then works
 * both from buttons. OnOptionsGUI uses the two without a null check, so Awake must have run before
 * the first draw. Each row reads its pools' current counts.
 */
#include "core/DebugPoolsPage.h"

#include <string>

#include "core/CLog.h"
#include "core/Global.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void DebugPoolsPage::RegisterType() {
    engine::TypeRegistry::Register<DebugPoolsPage>("DebugPoolsPage").Field("seed", &DebugPoolsPage::seed);
}

using engine::DebugGui;

void DebugPoolsPage::Awake() {
    engine::GameObject* waiting = engine::GameObject::Create("Waiting", transform());
    engine::GameObject* handedOut = engine::GameObject::Create("HandedOut", transform());
    pools_ = std::make_unique<TemplatePoolManager<ePoolGallery>>(waiting, handedOut);
    stream_ = std::make_unique<RandomSeeded>(seed);
}

void DebugPoolsPage::Start() { pools_->Initialise(); }

void DebugPoolsPage::OnOptionsGUI() {
    DebugGui::Label("Pools");
    // The index doubles as the enumeration value passed to Get, so names must keep the order of
    // ePoolGallery: 1 is both "Cinder" and ePoolGallery::Cinder.
    for (std::size_t i = 0; i < PoolNames<ePoolGallery>::names.size(); ++i) {
        const std::string name(PoolNames<ePoolGallery>::names[i]);
        const auto waiting = pools_->poolsInactive.find(name);
        const auto handedOut = pools_->poolsActive.find(name);
        // A name missing from either map gets no row; the code below dereferences both iterators.
        if (waiting == pools_->poolsInactive.end() || handedOut == pools_->poolsActive.end()) continue;
        DebugGui::Label(name + ": " + std::to_string(waiting->second->poolCount) + " waiting, " +
                        std::to_string(handedOut->second->poolCount) + " out");
        DebugGui::BeginHorizontal();
        if (DebugGui::Button("Get " + name)) {
            if (engine::GameObject* obj = pools_->Get(static_cast<ePoolGallery>(i)))
                CLog::LogText("Pool gave " + obj->name());
        }
        if (DebugGui::Button("Return " + name)) {
            // One press returns one object, the one at poolRoot; with a null root it does nothing.
            if (PoolObject* obj = handedOut->second->poolRoot) {
                CLog::LogText("Pool took back " + obj->gameObject()->name());
                obj->Return();
            }
        }
        DebugGui::EndHorizontal();
    }
    DebugGui::BeginHorizontal();
    if (DebugGui::Button("Draw")) {
        lastDraw_ = stream_->RandomInt(0, 100);
        CLog::LogText("Seeded draw: " + std::to_string(lastDraw_));
    }
    if (DebugGui::Button("Reseed")) {
        // Reads seed at the press, so a value changed since Awake takes effect here.
        stream_->Init(seed);
        CLog::LogText("Seeded stream restarted from " + std::to_string(seed));
    }
    DebugGui::EndHorizontal();
    // -1 means nothing drawn yet; a reseed leaves the last number on show.
    if (lastDraw_ >= 0) DebugGui::Label("Last draw: " + std::to_string(lastDraw_));
}
