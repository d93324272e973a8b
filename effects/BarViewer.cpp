#include "effects/BarViewer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "puzzle/Tile.h"

void BarViewer::RegisterType() {
    engine::TypeRegistry::Register<BarViewer>("BarViewer")
        .Field("tile", &BarViewer::tile)
        .Field("bar", &BarViewer::bar);
}

float BarViewer::BarHeight(const Tile& tile) {
    if (!tile.def) return 0;
    const TileDef& def = *tile.def;
    if (tile.isBurning) return def.burnDuration != 0 ? 1 - tile.burningTime / def.burnDuration : 1.0f;
    // A kind that catches at any heat: full as soon as it has some, rather than an infinite bar.
    if (def.burnThreshold == 0) return tile.heatLevel > 0 ? 1.0f : 0.0f;
    return tile.heatLevel / def.burnThreshold;
}

void BarViewer::Awake() { gameObject()->SetActive(false); }

void BarViewer::Update() {
    const Tile* t = tile.Get();
    engine::GameObject* b = bar.Get();
    if (!t || !b) return;
    b->transform()->SetLocalScale({1, BarHeight(*t), 1});
}
