// Parameters sent to an animator that has never run: its object was never active, so its named
// controller is not loaded yet. Such a send changes nothing and is not an error; one to an animator
// with no controller named at all is.
#include "tests/engine/anim/AnimFixture.h"

namespace animtest {
namespace {

class UnwokenAnimator : public AnimFixture {};

TEST_F(UnwokenAnimator, ParametersSentBeforeItsFirstWakeAreQuietlyIgnored) {
    auto* obj = engine::GameObject::Create("Fire", world.StagingRoot()->transform());
    auto* named = obj->AddComponent<engine::Animator>();
    named->controller = "anim/never-loaded.json";
    auto* unnamed = obj->AddComponent<engine::Animator>();

    engine::LogCapture log;
    named->SetBool("Burning", false);
    named->SetTrigger("InstantBurn");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    unnamed->SetBool("Burning", false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "it has no controller"));
}

} // namespace
} // namespace animtest
