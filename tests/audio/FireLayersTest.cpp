// Fire-sound layering: one loop a fire up to the number of layers, then the big fire louder with every
// fire beyond them; fires count themselves in and out through FireSoundTrigger.
#include <gtest/gtest.h>

#include <vector>

#include "audio/FireSoundTrigger.h"
#include "audio/SoundsController.h"
#include "data/SystemVariables.h"
#include "tests/audio/SoundWorld.h"

namespace {

// A sound world with one controller, whose big fire is set to reach its full volume of 0.6 at
// three fires beyond the layers. layers may be 0 to 3, the number of names there are.
struct FireWorld : SoundWorld {
    explicit FireWorld(int layers = 3) {
        const char* names[] = {"Layer1", "Layer2", "Layer3"};
        engine::GameObject* obj = engine::GameObject::Create("Fires");
        // The object stays off until the clips and fields are in place, so the controller first
        // wakes with its full setup.
        obj->SetActive(false);
        controller = obj->AddComponent<SoundsController>();
        auto sys = std::make_shared<SystemVariables>();
        // Each fire beyond the layers adds a third of the big fire's 0.6, so with three layers the
        // fourth fire gives 0.2 and the fifth 0.4.
        sys->bigFireMaxVolumeAt = 3;
        controller->sys = sys;
        for (int i = 0; i < layers; ++i) {
            Clip(names[i], 0.1f, 2);
            SoundDef layer;
            layer.sounds = names[i];
            layer.looping = true;
            controller->fireSounds.push_back(layer);
        }
        Clip("Big", 0.1f, 2);
        controller->bigFireSound.sounds = "Big";
        controller->bigFireSound.looping = true;
        controller->bigFireSound.volume = 0.6f;
        obj->SetActive(true);
    }
    // A fire object, burning while it is on.
    engine::GameObject* Fire(bool on = true) {
        engine::GameObject* fire = engine::GameObject::Create("Fire");
        // Switching the object on after the trigger is attached is what counts the fire in; made
        // with on false, it stays uncounted until a test activates it.
        fire->SetActive(false);
        fire->AddComponent<FireSoundTrigger>();
        fire->SetActive(on);
        fires.push_back(fire);
        return fire;
    }
    // One entry for each layer, in the controller's order, so a whole state can be compared with a
    // list.
    std::vector<bool> Layers() {
        std::vector<bool> playing;
        for (const SoundDef& l : controller->fireSounds) playing.push_back(manager->IsSoundPlaying(l.sounds));
        return playing;
    }
    bool Big() { return manager->IsSoundPlaying("Big"); }

    SoundsController* controller = nullptr;
    // In the order they were made, so fires[3] is the fourth fire.
    std::vector<engine::GameObject*> fires;
};

TEST(FireLayers, EachFireAddsALayerThenTheBigFireGrowsLouder) {
    struct Case {
        int fires;
        std::vector<bool> layers;
        bool big;
        float bigVolume;
    } cases[] = {
        {0, {false, false, false}, false, 0}, {1, {true, false, false}, false, 0}, {2, {true, true, false}, false, 0},
        {3, {true, true, true}, false, 0},    {4, {true, true, true}, true, 0.2f}, {5, {true, true, true}, true, 0.4f},
        {9, {true, true, true}, true, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fires);
        // A new world for each row, so that no fires carry over from the row before.
        FireWorld w;
        for (int i = 0; i < c.fires; ++i) w.Fire();
        EXPECT_EQ(w.controller->firesBurning, c.fires);
        EXPECT_EQ(w.Layers(), c.layers);
        EXPECT_EQ(w.Big(), c.big);
        // Volume is checked just where the big fire plays. Nine fires are six beyond the layers,
        // twice what full volume needs, and still give 0.6.
        if (c.big) {
            EXPECT_NEAR(w.First("Big")->volume(), c.bigVolume, 1e-5f);
        }
    }
}

// Counts down from four fires. At three, the number of layers, the big fire plays on at 0.2; at
// two, both it and the third layer must have stopped.
TEST(FireLayers, GoingDownTheBigFireKeepsItsVolumeAtTheLayerCountAndStopsBelowIt) {
    FireWorld w;
    for (int i = 0; i < 4; ++i) w.Fire();
    w.fires[3]->SetActive(false);
    EXPECT_TRUE(w.Big()) << "at three fires it is left as it is";
    EXPECT_NEAR(w.First("Big")->volume(), 0.2f, 1e-5f);
    engine::Destroy(w.fires[2]); // burning when destroyed: it counts itself out on the way
    // The frame lets the destruction take effect before the count is read.
    w.Frame();
    EXPECT_EQ(w.controller->firesBurning, 2);
    EXPECT_FALSE(w.Big());
    EXPECT_EQ(w.Layers(), (std::vector<bool>{true, true, false}));
    w.fires[0]->SetActive(false);
    w.fires[1]->SetActive(false);
    EXPECT_EQ(w.Layers(), (std::vector<bool>{false, false, false}));
    w.Frame();
    EXPECT_EQ(w.audio->BusyVoices(), 0);
}

// No fire is lit or put out here, so the sounds that return must come from the count the
// controller kept while effects were off.
TEST(FireLayers, EffectsSwitchedOffSilenceTheFiresAndOnAgainBringThemBack) {
    FireWorld w;
    for (int i = 0; i < 4; ++i) w.Fire();
    SoundManager::SetSoundModeSFX(false);
    EXPECT_FALSE(w.First("Layer1")->isPlaying());
    EXPECT_FALSE(w.First("Big")->isPlaying());
    SoundManager::SetSoundModeSFX(true);
    EXPECT_EQ(w.Layers(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(w.Big());
}

// With no layers the first fire is already one beyond them, which gives 0.6 / 3 = 0.2.
TEST(FireLayers, WithNoLayersTheFirstFireStartsTheBigFire) {
    FireWorld w(0);
    w.Fire();
    EXPECT_TRUE(w.Big());
    EXPECT_NEAR(w.First("Big")->volume(), 0.2f, 1e-5f);
}

TEST(FireLayers, MoreFiresOutThanInIsReportedAndSilencesEverything) {
    FireWorld w;
    w.Fire();
    // Called on the controller directly, while the fire object stays on: the count goes from 1 to
    // 0, and the second call takes it to -1.
    w.controller->FireBurning(false);
    w.controller->FireBurning(false);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "Too many fire sounds stopped"));
    EXPECT_EQ(w.controller->firesBurning, -1) << "the count is kept as it is";
    EXPECT_EQ(w.Layers(), (std::vector<bool>{false, false, false}));
}

TEST(FireLayers, AFireLitBeforeTheControllerWokeNeitherCountsInNorOut) {
    // A plain SoundWorld, because FireWorld would already have a controller for the trigger to
    // find.
    SoundWorld w;
    engine::GameObject* early = engine::GameObject::Create("Fire");
    early->AddComponent<FireSoundTrigger>();
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "no SoundsController"));
    engine::GameObject* obj = engine::GameObject::Create("Fires");
    SoundsController* controller = obj->AddComponent<SoundsController>();
    // Had this fire counted itself out, the controller would stand at -1 and have logged the error
    // checked below.
    early->SetActive(false);
    EXPECT_EQ(controller->firesBurning, 0);
    EXPECT_FALSE(w.log.Contains(engine::LogLevel::Error, "Too many fire sounds stopped"));
}

} // namespace
