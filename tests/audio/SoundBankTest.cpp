// The sound bank: names and keys, pools and polyphony, delays on the audio clock, chains, positional plays,
// the array forms, and what a caller may get wrong.
#include <gtest/gtest.h>

#include "engine/audio/ClipDecodeWorkers.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "tests/audio/SoundWorld.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TempAssets.h"

using engine::LogLevel;

namespace {

// Both Boom clips shorten to BOOM, so the second is refused with an error. A name asked for is
// matched in any case but not shortened, which is why the full Boom_big_01 is not found.
TEST(SoundBank, KeysAClipByItsNameUpToTheFirstUnderscoreInAnyCase) {
    SoundWorld w;
    w.Clip("Boom_big_01", 0.5f);
    w.Clip("Click", 0.25f);
    w.Clip("Boom_02", 0.1f);
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "Already have audio key: BOOM_02"));
    for (const char* name : {"boom", "Boom", "BOOM"}) EXPECT_TRUE(w.manager->DoesSoundExist(name)) << name;
    EXPECT_TRUE(w.manager->DoesSoundExist("click"));
    EXPECT_FALSE(w.manager->DoesSoundExist("Boom_big_01"));
    EXPECT_EQ(w.manager->PlaySound("boom")->clip->name(), "Boom_big_01") << "the first clip keeps the key";
}

TEST(SoundBank, ASoundPlayedInAFrameSoundsFromTheFirstFrameMixedAfterIt) {
    SoundWorld w;
    w.Clip("Click", 0.5f);
    w.Frame(2);
    // Clearing right before the play makes sample 0 of the capture the first one mixed after it,
    // so FirstSound gives the start relative to the play.
    w.out->ClearCapture();
    ASSERT_TRUE(w.manager->PlaySound("Click"));
    w.Frame();
    EXPECT_EQ(w.FirstSound(), 0);
    EXPECT_FLOAT_EQ(w.Left(0), 0.5f);
}

TEST(SoundBank, AHalfSecondDelayStartsOnTheExactSampleAlsoWhileTheGameIsPaused) {
    SoundWorld w;
    w.Clip("Click", 0.5f);
    w.Frame(3);
    w.out->ClearCapture();
    // Game time stands still from here on, so a delay counted in game time would never run out.
    engine::Time::SetTimeScale(0);
    engine::AudioSource* s = w.manager->PlaySoundDelayed("Click", 0.5f);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaying()) << "a scheduled sound counts as playing";
    w.Run(1);
    // Half a second at 48000 samples a second, counted from the cleared capture.
    EXPECT_EQ(w.FirstSound(), 24000);
}

TEST(SoundBank, APoolGrowsToThreeAndAFourthPlayRestartsTheLast) {
    SoundWorld w;
    w.Clip("Click", 0.1f);
    engine::AudioSource* a = w.manager->PlaySound("Click");
    engine::AudioSource* b = w.manager->PlaySound("Click");
    engine::AudioSource* c = w.manager->PlaySound("Click");
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(w.PoolSize("Click"), 3);
    EXPECT_FALSE(w.log.Contains("Too many sounds playing"));
    // Half a second of playing sets the sources apart: after the fourth play a restarted one is
    // near 0, while an untouched one is still past 0.45.
    w.Run(0.5f);
    engine::AudioSource* d = w.manager->PlaySound("Click");
    EXPECT_EQ(d, c) << "the last source of the pool";
    EXPECT_TRUE(w.log.Contains(LogLevel::Info, "Too many sounds playing: Click"));
    EXPECT_EQ(w.PoolSize("Click"), 3);
    w.Frame();
    EXPECT_LT(c->time(), 0.05f) << "restarted from its start";
    EXPECT_GT(a->time(), 0.45f);
    // An interrupting play restarts the first source even with another one free.
    w.Run(1);
    // The first source has finished by now, so an ordinary play takes it again.
    engine::AudioSource* free = w.manager->PlaySound("Click");
    EXPECT_EQ(free, a);
    // The first source is still sounding after these frames, so getting it back from the next call
    // shows an interruption and not a free source.
    w.Frame(10);
    EXPECT_EQ(w.manager->PlaySound("Click", 1, 0, true, 1.2f, nullptr), a);
}

TEST(SoundBank, DefinitionsSetLoopingPitchAndPickFromACommaList) {
    SoundWorld w;
    w.Clip("Crack", 0.1f);
    w.Clip("Pop", 0.2f);
    // The spread is set so that a definition's pitch of 1.1 can be seen to stay exact, while the
    // play by name at the end may land between 0.9 and 1.1.
    w.manager->defaultPitchVariationPercentage = 10;
    SoundDef def;
    def.sounds = "Crack, Pop";
    def.looping = true;
    def.pitch = 1.1f;
    // The pick between the two clips is not fixed, so each check has to hold for either. Eight
    // looping plays over two pools of at most three sources also have to reuse some.
    for (int i = 0; i < 8; ++i) {
        engine::AudioSource* s = w.manager->PlaySound(def, nullptr);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->clip->name() == "Crack" || s->clip->name() == "Pop");
        EXPECT_FLOAT_EQ(s->pitch(), 1.1f) << "only a pitch of exactly 1 gets the default spread";
        EXPECT_TRUE(s->loop);
    }
    // The whole text is looked up as one key, which no clip has, so the looping sounds go on until
    // StopAllSounds ends them.
    w.manager->StopSound(def);
    EXPECT_TRUE(w.log.Contains(LogLevel::Warning, "No sound to STOP: CRACK, POP")) << "a stop does not split the list";
    // A name-based play leaves the looping flag as the last definition set it.
    w.manager->StopAllSounds();
    engine::AudioSource* again = w.manager->PlaySound("Crack");
    EXPECT_TRUE(again->loop);
    EXPECT_NEAR(again->pitch(), 1.0f, 0.1f + 1e-6f);
}

// The expected clips are the fraction times four, rounded down and held to 0 to 3: 0.5 gives 2
// (C), 0.99 gives 3.96 and so 3 (D), 7 is held to 3 and -0.5 to 0.
TEST(SoundBank, TheArrayFormsHoldTheirSelectionToTheArray) {
    SoundWorld w;
    for (const char* n : {"A", "B", "C", "D"}) w.Clip(n, 0.1f);
    const std::vector<std::string> four = {"A", "B", "C", "D"};
    struct Case {
        float fraction;
        const char* clip;
    } cases[] = {{0, "A"}, {0.5f, "C"}, {0.99f, "D"}, {1, "D"}, {7, "D"}, {-0.5f, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        engine::AudioSource* s = w.manager->PlaySound(four, c.fraction);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->clip->name(), c.clip);
    }
    // An empty array has no valid index to hold the selection to, so both forms have to return no
    // source.
    EXPECT_FALSE(w.manager->PlaySound(std::vector<std::string>{}, 0.5f));
    EXPECT_FALSE(w.manager->PlayRandomSound({}));
    EXPECT_TRUE(w.manager->PlayRandomSound(four));
}

// The severity is part of what is tested: play, loop and music report an error, stop and length
// only a warning. The messages carry the key in capitals, not the name as given.
TEST(SoundBank, UnknownNamesAreReportedEachAsItsOperationSays) {
    SoundWorld w;
    EXPECT_FALSE(w.manager->PlaySound("Nope"));
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "No sound to play: NOPE"));
    EXPECT_FALSE(w.manager->IsSoundPlaying("Nope"));
    w.manager->StopSound("Nope");
    EXPECT_TRUE(w.log.Contains(LogLevel::Warning, "No sound to STOP: NOPE"));
    w.manager->SetLooping("Nope", true);
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "No sound to set loop: NOPE"));
    EXPECT_EQ(w.manager->SoundLength("Nope"), 0);
    EXPECT_TRUE(w.log.Contains(LogLevel::Warning, "Sound not found (to get length): NOPE"));
    EXPECT_FALSE(w.manager->SetSoundVolume("Nope", 1));
    w.manager->PlayMusic("Nope", 1, 0, true);
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "No MUSIC to play: NOPE"));
    EXPECT_FALSE(w.manager->PlaySound(""));
    // The cast selects the overload that takes a pointer to a definition.
    EXPECT_FALSE(w.manager->PlaySound(static_cast<const SoundDef*>(nullptr), nullptr));
}

TEST(SoundBank, APitchAtOrBelowZeroIsReportedAndStaysSilent) {
    SoundWorld w;
    w.Clip("Click", 0.5f);
    w.out->ClearCapture();
    // The fifth argument is the pitch. The caller still gets a source, so a returned source alone
    // does not prove that anything will be heard.
    engine::AudioSource* s = w.manager->PlaySound("Click", 1, 0, false, 0, nullptr);
    ASSERT_TRUE(s);
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "0 pitch will not sound"));
    w.Frame(5);
    EXPECT_EQ(w.FirstSound(), -1);
}

// The clips have different levels, 0.5 and 0.25, so the output level tells which one is heard.
TEST(SoundBank, AChainedSoundWaitsForItsTargetAndAGoneTargetCountsAsStopped) {
    SoundWorld w;
    w.Clip("First", 0.5f, 0.2f);
    w.Clip("Then", 0.25f, 1.0f);
    engine::AudioSource* first = w.manager->PlaySound("First");
    engine::AudioSource* held = w.manager->ChainSound(first, "Then");
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->isPlaying());
    EXPECT_TRUE(held->gameObject()->CompareTag("ChainPaused"));
    // The held source is not playing, so a search that looked only at that would hand it out and
    // break the chain.
    engine::AudioSource* other = w.manager->PlaySound("Then");
    EXPECT_NE(other, held) << "a held source is not free";
    // Stopped so that the next check hears First alone; with Then sounding too the level would be
    // 0.75.
    w.manager->StopSound(SoundManager::SourceList{other});
    w.Frame();
    EXPECT_FLOAT_EQ(w.Now(), 0.5f) << "the held sound is not heard yet";
    // Long enough for First, 0.2 s, to end and short enough for Then, 1 s, to be still sounding.
    w.Run(0.3f);
    EXPECT_TRUE(held->isPlaying());
    EXPECT_EQ(held->gameObject()->tag(), "Untagged");
    EXPECT_FLOAT_EQ(w.Now(), 0.25f);

    // A target destroyed before it ends lets the held sound go at the next check.
    w.Run(1);
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    // Playing at the owner's transform attaches the source to the owner, so destroying the owner
    // takes the target away in the middle of the chain.
    engine::AudioSource* target = w.manager->PlaySound("First", owner->transform());
    engine::AudioSource* next = w.manager->ChainSound(target, "Then");
    engine::Destroy(owner);
    w.Frame(3);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isPlaying());
}

TEST(SoundBank, APositionalPlayFollowsItsTargetAndADestroyedSourceLeavesItsPool) {
    SoundWorld w;
    w.Clip("Fuse", 0.5f);
    engine::GameObject* rocket = engine::GameObject::Create("Rocket");
    // Away from the origin, so that the position check below can tell a source that kept its world
    // position from one that jumped to the rocket.
    rocket->transform()->SetPosition({3, 0, 0});
    engine::AudioSource* s = w.manager->PlaySound("Fuse", rocket->transform());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->transform()->parent(), rocket->transform());
    EXPECT_EQ(s->spatialBlend, 1.0f);
    EXPECT_EQ(s->transform()->position(), (engine::Vector3{0, 0, 0})) << "it keeps its place in the world";
    w.manager->StopSound(SoundManager::SourceList{s});
    EXPECT_EQ(s->transform()->parent(), nullptr) << "a stop detaches it to the scene root";

    // The stop has detached the source, so it is played at the rocket again to be attached when
    // the rocket is destroyed.
    engine::AudioSource* again = w.manager->PlaySound("Fuse", rocket->transform());
    engine::Destroy(rocket);
    w.Frame();
    (void)again;
    EXPECT_FALSE(w.manager->IsSoundPlaying("Fuse"));
    EXPECT_TRUE(w.manager->PlaySound("Fuse")) << "the pool makes a new source from its clip";
    // One, not two: the destroyed source no longer counts in the pool.
    EXPECT_EQ(w.PoolSize("Fuse"), 1);
}

// The answer depends on what is sounding at that moment, so the order of plays and questions
// matters here.
TEST(SoundBank, FindMultisoundGivesTheFirstNumberedVariantNotPlaying) {
    SoundWorld w;
    w.Clip("Step0", 0.1f);
    w.Clip("Step1", 0.1f);
    EXPECT_EQ(w.manager->FindMultisound("Step"), "Step0");
    w.manager->PlaySound("Step0");
    EXPECT_EQ(w.manager->FindMultisound("Step"), "Step1");
    w.manager->PlaySound("Step1");
    EXPECT_EQ(w.manager->FindMultisound("Step"), "");
}

TEST(SoundBank, LoadsTheShippedBankTwoFramesAfterWaking) {
    SoundWorld w("sounds");
    EXPECT_FALSE(w.manager->IsInitialised());
    w.Frame(4);
    ASSERT_TRUE(w.manager->IsInitialised());
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
    for (const char* name :
         {"MoveWood", "ButtonSelect", "Explosion", "RocketFlight", "FireLayer1", "FireBig", "MusicTitle"})
        EXPECT_TRUE(w.manager->DoesSoundExist(name)) << name;
    // One pool for each shipped sound. The number is repeated in the next test and has to agree
    // with the kKinds table in ShippedSoundsTest.cpp, so a new sound touches all three.
    EXPECT_EQ(w.manager->audioSet.size(), 26u);
    EXPECT_TRUE(w.First("MusicTitle")->clip->IsStreamed()) << "music is decoded while it plays";
    EXPECT_FALSE(w.First("Explosion")->clip->IsStreamed());
    EXPECT_GT(w.manager->SoundLength("MusicTitle"), 20.0f);
}

TEST(SoundBank, TheShippedBankCompletesAtItsFirstDeliveryAndEveryClipPlaysBeforeItHasDecoded) {
    SoundWorld w("sounds", false);
    EXPECT_FALSE(w.manager->IsInitialised());
    // A single frame has to be enough here, where the test above allows four.
    w.Frame(); // the loads are delivered between frames
    ASSERT_TRUE(w.manager->IsInitialised());
    EXPECT_EQ(w.manager->audioSet.size(), 26u);
    // The keys are copied out first, so that no play runs while the map is being walked.
    std::vector<std::string> names;
    for (const auto& [key, pool] : w.manager->audioSet) names.push_back(key);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(w.manager->PlaySound(name));
        // Asked with no frame in between, so a sound has to count as playing even while its clip
        // is still being decoded.
        EXPECT_TRUE(w.manager->IsSoundPlaying(name));
    }
    EXPECT_FALSE(w.log.Contains(engine::LogLevel::Error, "No sound to play")) << "a known clip always plays";
    // The longer effects wait for their workers; once those are done, the next frame plays them.
    engine::ClipDecodeWorkers::WaitForAll();
    // Taken after the wait, so the growth checked at the end comes from the one frame that
    // follows.
    const std::size_t before = w.Captured();
    w.Frame();
    for (const auto& [key, pool] : w.manager->audioSet) EXPECT_TRUE(pool.clip->IsReady()) << key;
    for (const char* name : {"Explosion", "FireLayer1", "RocketFlight"}) {
        engine::AudioSource* source = w.First(name);
        ASSERT_TRUE(source) << name;
        EXPECT_GT(source->time(), 0.0f) << name << " has started";
    }
    EXPECT_GE(w.FirstSound(), 0);
    EXPECT_GT(w.Captured(), before);
}

TEST(SoundBank, ACorruptClipIsSkippedAndTheBankStillInitialises) {
    TempAssets assets;
    std::string good;
    engine::Resources::SetRoot(ShippedAssets());
    ASSERT_TRUE(engine::Resources::LoadText("sounds/ButtonSelect.ogg", good));
    // Files are read from the current root, so the real sound had to be loaded from the shipped
    // assets before switching to the temporary folder.
    engine::Resources::SetRoot(assets.root);
    assets.Write("sounds/Click.ogg", good);
    // Begins like a real file and turns to filler after a third, so it gets past a check of the
    // opening bytes alone.
    assets.Write("sounds/Broken.ogg", good.substr(0, good.size() / 3) + std::string(500, '\x5a'));
    assets.Write("sounds/Empty.wav", "");
    // Four sounds are listed; Missing.ogg is never written, so the bank meets a damaged, an empty
    // and an absent file around one good one.
    assets.Write("labels.json",
                 R"({"sounds": ["sounds/Broken.ogg", "sounds/Click.ogg", "sounds/Empty.wav", "sounds/Missing.ogg"]})");
    SoundWorld w("sounds");
    w.Frame(4);
    EXPECT_TRUE(w.manager->IsInitialised());
    EXPECT_TRUE(w.manager->DoesSoundExist("Click"));
    // Only Click is left of the four, which is also the check that Broken.ogg got no pool.
    EXPECT_EQ(w.manager->audioSet.size(), 1u);
    for (const char* name : {"sounds/Empty.wav", "sounds/Missing.ogg"})
        EXPECT_TRUE(w.log.Contains(LogLevel::Error, name)) << name;
    EXPECT_TRUE(w.manager->PlaySound("click"));
    // The root is shared state; left as it is, it would still point at this test's temporary
    // folder for later tests.
    engine::Resources::Reset();
}

} // namespace
