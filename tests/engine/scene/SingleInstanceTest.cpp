// The one-instance field: kept by the instance that took it while others come and go, still set while that
// instance's own destruction runs, and clear by the time the next component of its object is told.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"

namespace {

// Takes the field as it wakes unless another holds it; notes what it saw as it was destroyed.
class Manager : public engine::SingleInstance<Manager> {
public:
    static inline bool setDuringOwnDestroy = false;

protected:
    void Awake() override {
        if (!sInst) sInst = this;
    }
    void OnDestroyInstance() override { setDuringOwnDestroy = sInst == this; }
};

// Destroyed after the manager on the same object.
class Neighbour : public engine::Component {
public:
    static inline bool managerSetWhenTold = true;

protected:
    void OnDestroy() override { managerSetWhenTold = Manager::sInst != nullptr; }
};

TEST(SingleInstance, TheHolderKeepsItAgainstDuplicatesAndLeavesItClearForWhatIsDestroyedAfterIt) {
    engine::World world;
    world.CreateScene("Test");
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    Manager* first = managers->AddComponent<Manager>();
    managers->AddComponent<Neighbour>();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<Manager>();
    ASSERT_EQ(Manager::sInst, first);

    engine::Destroy(other);
    world.EndOfFrame();
    EXPECT_EQ(Manager::sInst, first) << "a duplicate going away leaves the kept one reachable";

    engine::Destroy(managers);
    world.EndOfFrame();
    EXPECT_TRUE(Manager::setDuringOwnDestroy);
    EXPECT_FALSE(Neighbour::managerSetWhenTold);
    EXPECT_EQ(Manager::sInst, nullptr);
}

} // namespace
