// Pools keyed by an enumeration's names, over the shipped pool templates.
#include "core/TemplatePoolManager.h"

#include <gtest/gtest.h>

#include "core/RegisterCoreTypes.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace {
// Ember has a shipped pool template and Nothing has none, so the two values cover both outcomes.
enum class eTestPickup {
    Ember,
    Nothing
};
} // namespace

// A specialisation has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it and opened again after it. The names follow the order of the
// enumeration: Ember, then Nothing.
template <> struct PoolNames<eTestPickup> {
    static constexpr std::array<std::string_view, 2> names{"Ember", "Nothing"};
};

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

class TemplatePoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        world.CreateScene("Test");
        waiting = GameObject::Create("Waiting");
        handedOut = GameObject::Create("HandedOut");
    }
    engine::World world;
    GameObject* waiting = nullptr;
    GameObject* handedOut = nullptr;
};

TEST_F(TemplatePoolManagerTest, GetHandsOutUnderTheActiveParentAndReturnGoesBack) {
    TemplatePoolManager<eTestPickup> pools(waiting, handedOut);
    LogCapture log;
    pools.Initialise();
    EXPECT_TRUE(pools.initialised);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Info: Failed to find PoolTemplate: PoolTemplates/Nothing"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    GameObject* ember = pools.Get(eTestPickup::Ember);
    ASSERT_NE(ember, nullptr);
    EXPECT_EQ(ember->name(), "Ember_3");
    EXPECT_EQ(ember->parent(), handedOut);
    // Handing one out moves it from one count to the other: 4 and 0 become 3 and 1, and Return
    // below undoes both.
    EXPECT_EQ(pools.poolsInactive.at("Ember")->poolCount, 3);
    EXPECT_EQ(pools.poolsActive.at("Ember")->poolCount, 1);

    // The object goes back through its own PoolObject, without a call to the manager.
    ember->GetComponent<PoolObject>()->Return();
    EXPECT_EQ(ember->parent(), waiting);
    EXPECT_EQ(pools.poolsInactive.at("Ember")->poolCount, 4);
    EXPECT_EQ(pools.poolsActive.at("Ember")->poolCount, 0);
}

TEST_F(TemplatePoolManagerTest, ANameWithoutATemplateOrAnUninitialisedSetAnswersNothing) {
    TemplatePoolManager<eTestPickup> pools(waiting, handedOut);
    LogCapture log;
    // Get logs the missing initialisation and still goes on to the lookup, hence two errors for
    // one call.
    EXPECT_EQ(pools.Get(eTestPickup::Ember), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Haven't initialised the TemplatePoolManager"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to find pool manager for: Ember"));
    pools.Initialise();
    // Drops the earlier lines, so the check below reads only what this Get logs.
    log.Clear();
    EXPECT_EQ(pools.Get(eTestPickup::Nothing), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to find pool manager for: Nothing"));
}

} // namespace
