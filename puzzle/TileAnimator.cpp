/*
 * Turns parameter names into positions in the template's trigger and bool lists and keeps a count
 * or a 0/1 flag at the same position. The rules test AnimatorHasParameter, then call SetTrigger or
 * SetBool; the getters read back what was sent. Awake zeroes both stores, so requests made before
 * the wake are forgotten.
 */
#include "puzzle/TileAnimator.h"

#include "engine/scene/TypeRegistry.h"

void TileAnimator::RegisterType() {
    engine::TypeRegistry::Register<TileAnimator>("TileAnimator")
        .Field("triggers", &TileAnimator::triggers)
        .Field("bools", &TileAnimator::bools);
}

void TileAnimator::Awake() {
    triggerCounts.assign(triggers.size(), 0);
    boolValues.assign(bools.size(), 0);
}

// A linear search in declaration order: of two equal names the first answers, and -1 stands for an
// undeclared one.
int TileAnimator::IndexOf(const std::vector<std::string>& names, std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

bool TileAnimator::HasParameter(std::string_view name) const {
    return IndexOf(triggers, name) >= 0 || IndexOf(bools, name) >= 0;
}

bool TileAnimator::AnimatorHasParameter(const TileAnimator* animator, std::string_view name) {
    return animator && animator->isActiveAndEnabled() && animator->HasParameter(name);
}

void TileAnimator::SetTrigger(std::string_view name) {
    int i = IndexOf(triggers, name);
    // Fields may be filled after the wake (tests build templates in code), so size lazily.
    if (i >= 0 && triggerCounts.size() != triggers.size()) triggerCounts.resize(triggers.size(), 0);
    if (i >= 0) ++triggerCounts[i];
}

void TileAnimator::SetBool(std::string_view name, bool value) {
    int i = IndexOf(bools, name);
    // Growing keeps the values already set and starts new ones at false. The getters test the size
    // themselves, since they may run before this has happened.
    if (i >= 0 && boolValues.size() != bools.size()) boolValues.resize(bools.size(), 0);
    if (i >= 0) boolValues[i] = value ? 1 : 0;
}

bool TileAnimator::GetBool(std::string_view name) const {
    int i = IndexOf(bools, name);
    return i >= 0 && static_cast<std::size_t>(i) < boolValues.size() && boolValues[i] != 0;
}

int TileAnimator::TriggerCount(std::string_view name) const {
    int i = IndexOf(triggers, name);
    return i >= 0 && static_cast<std::size_t>(i) < triggerCounts.size() ? triggerCounts[i] : 0;
}
