#pragma once
// The pools' page of the debug options: hands out and returns copies of the pool templates through a
// TemplatePoolManager, draws from a seeded stream, and writes what it did to the console.
#include <array>
#include <memory>
#include <string_view>

#include "core/DebugOptionsPage.h"
#include "core/RandomSeeded.h"
#include "core/TemplatePoolManager.h"

enum class ePoolGallery {
    Ember,
    Cinder
};
template <> struct PoolNames<ePoolGallery> {
    static constexpr std::array<std::string_view, 2> names{"Ember", "Cinder"};
};

class DebugPoolsPage : public DebugOptionsPage {
public:
    int seed = 1234;

    void OnOptionsGUI() override;
    TemplatePoolManager<ePoolGallery>* pools() { return pools_.get(); }

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<TemplatePoolManager<ePoolGallery>> pools_;
    std::unique_ptr<RandomSeeded> stream_;
    int lastDraw_ = -1;
};
