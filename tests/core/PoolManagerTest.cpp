// Pools of template copies: growth and its names, taking and returning, moving lists between pools,
// the enumerator, and the reports of misuse (a chain that loops, an empty pool that cannot create, a
// template without its pool link).
#include "core/PoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PoolObject.h"
#include "core/PoolObjectTriggerReturn.h"
#include "core/RegisterCoreTypes.h"
#include "engine/base/Log.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Template;

namespace {

// Builds a template of one object that carries only the pool link. The name is pasted into the
// JSON as it is, so it must not contain quotes or backslashes.
std::shared_ptr<const Template> Pooled(const std::string& name) {
    return Template::Parse(R"({"object": {"name": ")" + name + R"(", "components": [{"type": "PoolObject"}]}})",
                           name + ".template.json");
}

class PoolManagerTest : public ::testing::Test {
protected:
    // The component types are registered before any template is parsed, because templates refer to
    // components by their type names.
    void SetUp() override {
        RegisterCoreTypes();
        engine::RegisterPhysics3DTypes();
        world.CreateScene("Test");
        crate = Pooled("Crate");
        rock = Pooled("Rock");
        ASSERT_TRUE(crate && rock);
    }

    // The list's names from the front, checking the links agree with each other and with the count.
    static std::vector<std::string> ListOf(const PoolManager& pool) {
        std::vector<std::string> names;
        const PoolObject* prev = nullptr;
        // This walk ends only at a null link, so a test that bends a chain into a ring must open
        // it again before calling this.
        for (const PoolObject* obj = pool.poolRoot; obj; obj = obj->next) {
            EXPECT_EQ(obj->prev, prev);
            // The current link names the pool whose list holds the object; the parent link,
            // checked elsewhere, names the pool that created it.
            EXPECT_EQ(obj->current, &pool);
            names.push_back(obj->gameObject()->name());
            prev = obj;
        }
        EXPECT_EQ(pool.poolCount, static_cast<int>(names.size()));
        return names;
    }

    engine::World world;
    std::shared_ptr<const Template> crate, rock;
};

using Names = std::vector<std::string>;

// An empty pool makes four copies at once and puts each new one at the front, so the last made,
// Crate_3, is the first handed out. Taking it clears its list links but keeps its parent, which is
// how it later finds its way back.
TEST_F(PoolManagerTest, FirstGetGrowsByFourAndHandsOutTheNewest) {
    GameObject* holder = GameObject::Create("Holder");
    PoolManager pool(crate, holder);
    PoolObject* obj = pool.Get();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->gameObject()->name(), "Crate_3");
    EXPECT_TRUE(obj->current == nullptr && obj->next == nullptr && obj->prev == nullptr);
    EXPECT_EQ(obj->parent.Get(), &pool);
    EXPECT_EQ(ListOf(pool), (Names{"Crate_2", "Crate_1", "Crate_0"}));
    EXPECT_EQ(obj->gameObject()->parent(), holder);
    EXPECT_TRUE(obj->gameObject()->activeInHierarchy());
}

TEST_F(PoolManagerTest, SeveralTemplatesTakeTurns) {
    PoolManager pool(PoolManager::TemplateList{crate, rock}, nullptr);
    pool.AddToPool();
    // The number in a name counts all copies of the pool, not those of one template, and the list
    // reads from newest to oldest.
    EXPECT_EQ(ListOf(pool), (Names{"Rock_3", "Crate_2", "Rock_1", "Crate_0"}));
}

TEST_F(PoolManagerTest, ReturnPutsAnObjectInUseBackAtTheFrontAndLeavesOneAtHomeAlone) {
    PoolManager pool(crate, nullptr);
    PoolObject* taken = pool.Get();
    PoolObject* home = pool.poolRoot;
    // This object already waits in its own list; linking it in a second time would corrupt the
    // chain and the count.
    home->Return();
    EXPECT_EQ(ListOf(pool), (Names{"Crate_2", "Crate_1", "Crate_0"}));
    taken->Return();
    EXPECT_EQ(ListOf(pool), (Names{"Crate_3", "Crate_2", "Crate_1", "Crate_0"}));
}

TEST_F(PoolManagerTest, AddToPoolMovesBetweenListsAndKeepsTheCreator) {
    PoolManager pool(crate, nullptr);
    PoolManager other;
    pool.AddToPool();
    PoolObject* middle = pool.poolRoot->next; // Crate_2
    other.AddToPool(middle);
    EXPECT_EQ(ListOf(pool), (Names{"Crate_3", "Crate_1", "Crate_0"}));
    EXPECT_EQ(ListOf(other), (Names{"Crate_2"}));
    // Moving an object to another list changes where it waits, not who made it.
    EXPECT_EQ(middle->parent.Get(), &pool);
    // Returning follows the creator, not the list the object is in: it leaves the other pool,
    // whose count drops to 0, and goes to the front of the first.
    middle->Return();
    EXPECT_EQ(other.poolCount, 0);
    EXPECT_EQ(ListOf(pool).front(), "Crate_2");
}

TEST_F(PoolManagerTest, MovingAListKeepsItsOrderAndEmptiesTheSource) {
    PoolManager pool(crate, nullptr);
    pool.poolIncrements = 3;
    pool.AddToPool();
    PoolManager target;
    target.MoveListToPool(pool);
    EXPECT_EQ(ListOf(pool), Names{});
    EXPECT_EQ(ListOf(target), (Names{"Crate_2", "Crate_1", "Crate_0"}));

    // From the middle: the head stays where it was, the tail goes in front of what the target holds.
    PoolManager third(rock, nullptr);
    third.poolIncrements = 1;
    third.AddToPool();
    // The list is Crate_2, Crate_1, Crate_0, and its second link is passed. Crate_1 and Crate_0
    // move together in front of Rock_0, and Crate_2 stays behind as a list of one.
    third.AddListToPool(target.poolRoot->next);
    EXPECT_EQ(ListOf(target), (Names{"Crate_2"}));
    EXPECT_EQ(ListOf(third), (Names{"Crate_1", "Crate_0", "Rock_0"}));
}

// Both bad chains must be found before anything is relinked; otherwise the counts and links of the
// two pools would be left half changed.
TEST_F(PoolManagerTest, ALoopingOrOverlongChainIsReportedAndNothingMoves) {
    PoolManager pool(crate, nullptr);
    pool.AddToPool();
    PoolManager target;
    // The chain now runs 3, 2, 1, 0, 2 and so on. The ring does not include its first object, so
    // checking only for a return to the head would not find it.
    pool.poolRoot->next->next->next->next = pool.poolRoot->next; // Crate_0 points back at Crate_2
    LogCapture log;
    target.AddListToPool(pool.poolRoot);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Loop found in pool list: Crate_3"));
    EXPECT_EQ(target.poolCount, 0);
    EXPECT_EQ(pool.poolCount, 4);
    // Opens the ring again, so that later walks over this pool can end.
    pool.poolRoot->next->next->next->next = nullptr;

    PoolManager big(crate, nullptr);
    // Names count from 0, so the newest of kMaxChain + 2 copies is number kMaxChain + 1. The
    // message below spells that out as 10001 and has to change together with the constant.
    big.poolIncrements = PoolManager::kMaxChain + 2;
    big.AddToPool();
    log.Clear();
    target.MoveListToPool(big);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Safety dropout for poolList: Crate_10001"));
    EXPECT_EQ(target.poolCount, 0);
    EXPECT_EQ(big.poolCount, PoolManager::kMaxChain + 2);
}

// The walk starts before the first object, so MoveNext has to be called once before Current gives
// anything. Reaching the end leaves Current on the last object, and only Reset leads back to the
// start.
TEST_F(PoolManagerTest, EnumeratorWalksFromTheFrontAndStartsAgainAfterReset) {
    PoolManager pool(crate, nullptr);
    pool.poolIncrements = 3;
    pool.AddToPool();
    PoolManager::PoolEnumerator walk = pool.GetEnumerator();
    EXPECT_EQ(walk.Current(), nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        Names seen;
        while (walk.MoveNext()) seen.push_back(walk.Current()->gameObject()->name());
        EXPECT_EQ(seen, (Names{"Crate_2", "Crate_1", "Crate_0"}));
        EXPECT_EQ(walk.Current()->gameObject()->name(), "Crate_0") << "the last step stays where it was";
        walk.Reset();
    }
    PoolManager empty;
    // An empty pool gives a usable enumerator that ends at once.
    EXPECT_FALSE(empty.GetEnumerator().MoveNext());
}

TEST_F(PoolManagerTest, MisuseIsReportedAndAnswersNothing) {
    LogCapture log;
    PoolManager cannotCreate;
    EXPECT_EQ(cannotCreate.Get(), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Not a pool that can create. Add a template to its creation if required."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unhandled pool state: No templates to propogate pool"));

    // A template that lacks the link: the copies are reported and destroyed, not left in the scene.
    auto bare = Template::Parse(R"({"object": {"name": "Bare"}})", "bare.template.json");
    PoolManager broken(bare, nullptr);
    log.Clear();
    // Counted before the attempt, so that copies left behind would show as a difference.
    const int objectsBefore = world.ObjectCount();
    EXPECT_EQ(broken.Get(), nullptr);
    // One error for each of the four copies of a single growth step: the pool reports every copy
    // that lacks the link and does not try to grow again.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Must have component <PoolObject> added to template: Bare_0"));
    // Destroyed objects are removed at the end of the frame, so the count is compared only after
    // it.
    world.EndOfFrame();
    EXPECT_EQ(world.ObjectCount(), objectsBefore);

    // An object that no pool made has nowhere to go back to.
    GameObject* loose = GameObject::Create("Loose");
    auto* link = loose->AddComponent<PoolObject>();
    // With no creator to go to, the call leaves the object where it is, in no list.
    link->Return();
    EXPECT_EQ(link->current, nullptr);
}

TEST_F(PoolManagerTest, DestroyedObjectsAndGonePoolsLeaveNoDanglingLinks) {
    auto pool = std::make_unique<PoolManager>(crate, nullptr);
    PoolObject* taken = pool->Get();
    // The list is Crate_2, Crate_1, Crate_0 after the first take. Destroying the middle one has to
    // join its neighbours and lower the count, or the next walk would reach a dead object.
    engine::Destroy(pool->poolRoot->next->gameObject()); // Crate_1, in the middle
    world.EndOfFrame();
    EXPECT_EQ(ListOf(*pool), (Names{"Crate_2", "Crate_0"}));

    PoolObject* waiting = pool->poolRoot;
    // The objects belong to the scene, not to the pool, so they outlive it; the pool must clear
    // their links to itself as it goes.
    pool.reset();
    EXPECT_EQ(waiting->current, nullptr);
    EXPECT_EQ(waiting->next, nullptr);
    taken->Return(); // its creator is gone: nothing happens
    EXPECT_EQ(taken->current, nullptr);
}

// Calls the handler directly, without physics: null and objects without the pool link are passed
// over, and only a pooled object is returned.
TEST_F(PoolManagerTest, TriggerReturnSendsAPooledBodyHome) {
    PoolManager pool(crate, nullptr);
    PoolObject* taken = pool.Get();
    GameObject* zone = GameObject::Create("Zone");
    auto* trigger = zone->AddComponent<PoolObjectTriggerReturn>();
    trigger->OnTriggerEnter(nullptr);
    trigger->OnTriggerEnter(GameObject::Create("NotPooled"));
    // Four were made and one is taken, so three are still waiting.
    EXPECT_EQ(pool.poolCount, 3);
    trigger->OnTriggerEnter(taken->gameObject());
    EXPECT_EQ(pool.poolCount, 4);
    EXPECT_EQ(pool.poolRoot, taken);
}

// The same return, but reached through real collision steps, which shows that the trigger event
// arrives at the component with the body that entered.
TEST_F(PoolManagerTest, APooledBodyFlyingIntoTheTriggerGoesHome) {
    auto ball = Template::Parse(R"({"object": {"name": "Ball", "components": [
        {"type": "PoolObject"}, {"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody", "useGravity": false}]}})",
                                "Ball.template.json");
    ASSERT_TRUE(ball);
    PoolManager pool(ball, nullptr);
    PoolObject* taken = pool.Get();
    taken->transform()->SetPosition({-3, 0, 0});
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<engine::BoxCollider>();
    // As a trigger the box reports the ball instead of stopping it.
    box->isTrigger = true;
    zone->AddComponent<PoolObjectTriggerReturn>();
    engine::PhysicsWorld3D::Get().Step(0.02f);
    taken->GetComponent<engine::Rigidbody>()->SetVelocity({50, 0, 0});
    // At 50 units a second a step of 0.02 s moves the ball 1 unit, so from x = -3 it is at the
    // zone's centre after three steps. The fourth is a spare, and the loop ends early once the
    // ball is back at the front of the pool.
    for (int i = 0; i < 4 && pool.poolRoot != taken; ++i) engine::PhysicsWorld3D::Get().Step(0.02f);
    EXPECT_EQ(pool.poolRoot, taken) << "entering the trigger gave it back";
}

} // namespace
