/*
 * Drives an Animator with small clips whose bone heights tell which clip is playing and how
 * strongly it is mixed in. The main fixture builds one controller in JSON with a full-body layer
 * and an arm layer, and the tests set parameters and triggers, advance time, then read events,
 * states or bones. Parameters and triggers take effect at the next update, so several can be set
 * before one. Other tests cover the parameter storage alone, and clips read from files that the
 * asset store can drop and read again.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/gltf.h"
#include "support/engine/engine_test.h"

#include <fstream>

namespace korvath {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Each clip holds the bones "Arm" and "Leg" at a height of its own, which shows what is playing.
class AnimatorTest : public EngineTest {
protected:
    // The heights are rest 0, slow 2, fast 4, jab 10 and dash 20, so a blend of two clips gives a
    // height between theirs. Clips must be in the store before the controller that names them is
    // used.
    AnimatorTest() {
        AddClip("rest", 0.0f, {.duration = 1.0f, .loops = true});
        AddClip("slow", 2.0f, {.duration = 1.0f, .loops = true, .events = {{0.0f, "step"}}});
        AddClip("fast", 4.0f, {.duration = 1.0f, .loops = true});
        AddClip("jab", 10.0f,
                {.duration = 0.5f, .events = {{0.0f, "start"}, {0.2f, "hit"}, {0.5f, "end"}}});
        // Has a track for Root as well, moving 3 units along z in one second, which serves as root
        // motion. It has no events, which some tests rely on.
        AddClip("dash", 20.0f,
                {.duration = 1.0f,
                 .tracks = {{.node = "Root", .position = {{0, 1}, {{0, 0, 0}, {0, 0, 3}}}}}});
        ContentLibrary::Current().AddText("dummy", R"({
            "$type": "AnimatorController",
            "layers": [{"initial": "Idle", "guard": "!Down", "release": "Speed>0"},
                       {"name": "Arms", "initial": "Free", "mask": ["Arm"]}],
            "floats": {"Speed": 0}, "bools": {"Down": false},
            "states": [
                {"name": "Idle", "clip": "rest", "blend": 0},
                {"name": "Move", "blend": 0, "mixBy": "Speed",
                 "mix": [{"at": 1, "clip": "slow"}, {"at": 3, "clip": "fast"}]},
                {"trigger": "Strike", "clips": ["jab", "dash"], "blend": 0, "free": 0.1},
                {"trigger": "Lean", "clip": "fast", "blend": 1},
                {"name": "Free", "layer": "Arms"},
                {"trigger": "Wave", "layer": "Arms", "clip": "jab", "blend": 0}],
            "transitions": [{"from": "Idle", "to": "Move", "when": "Speed>0"},
                            {"from": "Move", "to": "Idle", "trigger": "Halt"}]})");
        animator = figure->Add<Animator>(AssetRef<AnimatorController>("dummy").Shared());
        // The subscription is kept in a member so that it lasts as long as the test does.
        _listening = animator->OnClipEvent().Subscribe(
            [this](const ClipEvent& event) { events.push_back(event.function); });
    }

    static void AddClip(const std::string& id, float height, ClipData clip) {
        // Adds one constant key for each bone after the tracks the clip already has, so the height
        // is the same at any time in the clip.
        for (const char* node : {"Arm", "Leg"}) {
            clip.tracks.push_back({.node = node, .position = {{0.0f}, {{0.0f, height, 0.0f}}}});
        }
        Engine::Get<AssetStore>().Add(id, std::move(clip));
    }

    // StrikeId picks from the state's "clips" list: 0 plays jab and 1 plays dash. Setting it after
    // the trigger still works, because the trigger is answered at the next update.
    void Strike(int id) {
        animator->SetTrigger("Strike");
        animator->SetInt("StrikeId", id);
    }

    // The members are initialised in this order, and each parent must exist before its children.
    // The names Root, Arm and Leg match the nodes in the clip tracks.
    Handle<SceneObject> figure = SceneObject::Create("Figure");
    Handle<SceneObject> root = SceneObject::Create("Root", figure);
    Handle<SceneObject> arm = SceneObject::Create("Arm", root);
    Handle<SceneObject> leg = SceneObject::Create("Leg", root);
    Handle<Animator> animator;
    std::vector<std::string> events;

private:
    // Declared last and so destroyed first, before the vector that its callback writes to.
    Subscription _listening;
};

TEST_F(AnimatorTest, EventsFireOnceAtAnyFrameLength) {
    // The lengths run from many frames within the clip to one that passes it whole. With 0.25 the
    // second frame ends exactly on the last event, at 0.5 seconds, which must still fire once.
    for (const float frame : {0.001f, 1.0f / 60.0f, 0.2f, 0.25f, 7.0f}) {
        events.clear();
        Strike(0);
        animator->Update(0.0f);
        for (float time = 0.0f; time < 1.0f; time += frame) {
            animator->Update(frame);
        }
        EXPECT_THAT(events, ElementsAre("start", "hit", "end")) << frame;
        // Being back in Idle also matters for the next round, which starts its strike from there.
        EXPECT_EQ(animator->CurrentState().name, "Idle");
    }
}

TEST_F(AnimatorTest, ALongFrameFiresALoopsEventOnceForEachPass) {
    animator->SetFloat("Speed", 1.0f);
    // At Speed 1 the mix is all "slow", which lasts one second with an event at 0. In 2.5 seconds
    // the loop passes 0, 1 and 2, hence three steps.
    animator->Update(2.5f);
    EXPECT_THAT(events, ElementsAre("step", "step", "step"));
}

TEST_F(AnimatorTest, AnInterruptedClipFiresNothingMoreWhileItFades) {
    Strike(0);
    animator->Update(0.1f);
    animator->SetTrigger("Lean");
    // Jab would now be at 0.6 seconds, past both "hit" and "end", but it is fading out and must
    // stay silent. Lean blends in over one second, so halfway the arm lies between fast's 4 and
    // jab's 10.
    animator->Update(0.5f);
    EXPECT_THAT(events, ElementsAre("start"));
    EXPECT_GT(arm->Position().y, 4.0f);
    EXPECT_LT(arm->Position().y, 10.0f);
}

TEST_F(AnimatorTest, TheLastTriggerWinsAndAGuardedOneIsNotSavedForLater) {
    animator->SetTrigger("Lean");
    // Both triggers are set before any frame runs, and the later one has to win over Lean.
    Strike(1);
    Step(3);
    EXPECT_EQ(animator->CurrentState().clip, Engine::Get<AssetStore>().Clip("dash").get());
    EXPECT_EQ(animator->FindClip("Strike", 1)->name, "dash");

    animator->SetBool("Down", true);
    // The guard "!Down" refuses this strike. Jab is used because it has events: had the trigger
    // been kept, "start" would be heard once Down is cleared. The dash before it has none, so the
    // list is still empty here.
    Strike(0);
    Step();
    animator->SetBool("Down", false);
    Step();
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(AnimatorTest, EachLayerTakesOnlyTheTriggersThatItsStatesAnswer) {
    animator->SetFloat("Speed", 1.0f);
    animator->Update(0.1f);
    // Back to zero before Halt, since otherwise the transition for "Speed>0" could lead straight
    // from Idle to Move again.
    animator->SetFloat("Speed", 0.0f);
    animator->SetTrigger("Wave");
    animator->SetTrigger("Halt");
    animator->SetTrigger("Nobody");
    animator->Update(0.1f);
    EXPECT_EQ(animator->CurrentState(0).name, "Idle");
    EXPECT_EQ(animator->CurrentState(1).name, "Wave");
    EXPECT_FALSE(animator->IsTriggerSet("Wave"));
    EXPECT_FALSE(animator->IsTriggerSet("Halt"));
    // No state or transition answers this trigger, so it stays set, while the two that were
    // answered are used up.
    EXPECT_TRUE(animator->IsTriggerSet("Nobody"));

    // Only the state that it leads out of answers it.
    animator->SetTrigger("Halt");
    animator->Update(0.1f);
    // The base layer is already in Idle, and Halt leads out of Move, so nothing takes the trigger
    // this time.
    EXPECT_TRUE(animator->IsTriggerSet("Halt"));
}

TEST_F(AnimatorTest, MovingOffCutsAClipShortOnlyAfterItsEvents) {
    animator->SetFloat("Speed", 3.0f);
    Strike(0);
    // The base layer's release condition, "Speed>0", holds from the start and the state is free
    // after 0.1, yet jab must play on until its last event at 0.5 seconds.
    RunFor(0.6f);
    EXPECT_THAT(events, ElementsAre("start", "hit", "end"));

    Strike(1);
    RunFor(0.2f);
    // Dash has no events to wait for, so 0.2 seconds are enough to leave it, although the clip
    // lasts a full second.
    EXPECT_EQ(animator->CurrentState().name, "Move");
}

TEST_F(AnimatorTest, MixesAndMaskedLayersShowInTheBones) {
    animator->SetFloat("Speed", 1.5f);
    Step();
    // Speed 1.5 lies a quarter of the way from 1 to 3, so the height is 2 + 0.25 * (4 - 2) = 2.5.
    EXPECT_FLOAT_EQ(arm->Position().y, 2.5f);

    animator->SetTrigger("Wave");
    animator->SetLayerWeight(1, 0.5f);
    Step();
    // The arm layer at half weight mixes jab's 10 with the base: 0.5 * 2.5 + 0.5 * 10 = 6.25. The
    // leg is outside the mask and stays at 2.5.
    EXPECT_FLOAT_EQ(arm->Position().y, 6.25f);
    EXPECT_FLOAT_EQ(leg->Position().y, 2.5f);
}

// Only the bones that are read get posed, so each must come out as the whole pose would have it.
TEST_F(AnimatorTest, ABoneReadOnItsOwnShowsThisFramesBlend) {
    animator->SetFloat("Speed", 1.5f);
    animator->SetTrigger("Wave");
    animator->SetLayerWeight(1, 0.5f);
    Step();
    // The leg is read before the arm here, the other way round from the test above, so neither may
    // depend on the other having been read.
    EXPECT_FLOAT_EQ(leg->Position().y, 2.5f);
    EXPECT_FLOAT_EQ(arm->Position().y, 6.25f);

    animator->SetFloat("Speed", 2.5f);
    Step();
    // Speed 2.5 gives a base of 3.5, and the arm becomes 0.5 * 3.5 + 0.5 * 10 = 6.75. A pose left
    // from the last frame would still show 6.25.
    EXPECT_FLOAT_EQ(arm->Position().y, 6.75f);
    EXPECT_FLOAT_EQ(leg->Position().y, 3.5f);
}

// Frames in which nobody looks leave the bones as they were marked; the next look, at a bone or at
// something that it carries, must still find the newest pose.
TEST_F(AnimatorTest, ABoneReadAfterFramesThatNobodyWatchedShowsTheNewestPose) {
    // Sits on the arm with no offset of its own, so its height equals the arm's and reading it has
    // to bring the arm up to date.
    const Handle<SceneObject> held = SceneObject::Create("Held", arm);
    animator->SetFloat("Speed", 1.0f);
    Step();
    EXPECT_FLOAT_EQ(held->Position().y, 2.0f);

    animator->SetFloat("Speed", 3.0f);
    Step();
    Step();
    EXPECT_FLOAT_EQ(held->Position().y, 4.0f);
    EXPECT_FLOAT_EQ(leg->Position().y, 4.0f);

    animator->SetFloat("Speed", 2.0f);
    Step();
    Step();
    Step();
    // Speed 2 is midway between slow and fast, which gives 3. Two frames went by unread before
    // this one.
    EXPECT_FLOAT_EQ(leg->Position().y, 3.0f);
    EXPECT_FLOAT_EQ(arm->Position().y, 3.0f);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectTheWayItFacesAndOnlyWhenApplied) {
    figure->SetEulerAngles({0, 90, 0});
    Strike(1);
    animator->Update(0.5f);
    // Half of dash moves 1.5 units along z, and the turn of 90 degrees about y makes that 1.5
    // along x. The motion is reported even though it is not applied.
    EXPECT_THAT(animator->DeltaPosition(), IsNear({1.5f, 0, 0}));
    // The Root track must not move the bone itself, or the motion would show here without being
    // applied.
    EXPECT_THAT(root->Position(), IsNear({0, 0, 0}));

    animator->SetApplyRootMotion(true);
    animator->Update(5.0f);
    // Just the second half of dash is applied, another 1.5 units. The first half is not made up
    // for, and the rest of the five seconds adds nothing because dash does not loop.
    EXPECT_THAT(root->Position(), IsNear({1.5f, 0, 0}));
}

TEST_F(AnimatorTest, StandsStillWhilePausedOrDisabledUnlessOnRealTime) {
    Strike(1);
    Time::SetScale(0.0f);
    RunFor(0.5f);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0.0f);

    animator->SetUsesRealTime(true);
    RunFor(0.5f);
    figure->SetActive(false);
    RunFor(1.0f);
    figure->SetActive(true);
    // Dash lasts one second, so the half second on real time gives 0.5. Counting the second spent
    // inactive would have run the clip past its end.
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5f, 0.02f);
}

TEST_F(AnimatorTest, AListenerMaySwapInOverridesOfOverrides) {
    // Replaces the controller from within the update that fires the event, so the animator must
    // cope with its states changing under it.
    const Subscription swapping = animator->OnClipEvent().Subscribe([this](const ClipEvent&) {
        animator->SetController(
            animator->Controller()->WithOverride("rest", "slow")->WithOverride("slow", "fast"));
    });
    Strike(0);
    animator->Update(0.3f);
    // The strike is gone and Idle plays again. Its clip is followed through both overrides, from
    // rest to slow to fast, which gives 4; stopping after the first would give 2.
    EXPECT_FLOAT_EQ(arm->Position().y, 4.0f);
}

TEST_F(AnimatorTest, AControllerWithADanglingNameIsRefused) {
    // Each change is added to the working controller and names one thing that does not exist: a
    // state, a parameter or a clip. The error has to mention that name.
    const std::pair<const char*, const char*> cases[] = {
        {R"("transitions": [{"to": "Nowhere"}])", "Nowhere"},
        {R"("transitions": [{"to": "Idle", "when": "Sped>1"}])", "Sped"},
        {R"("overrides": {"jab": "jabb"})", "jabb"},
    };
    for (const auto& [change, culprit] : cases) {
        // The id is the same in each round, so the new text has to replace the last one.
        ContentLibrary::Current().AddText("bad",
                                          fmt::format(R"({{"$like": "dummy", {}}})", change));
        EXPECT_THAT([] { AssetRef<AnimatorController>("bad")->Check(); },
                    ::testing::ThrowsMessage<std::exception>(HasSubstr(culprit)));
    }
}

TEST(AnimatorParametersTest, KeepsEachValueApartHoweverManyThereAre) {
    AnimatorParameters parameters;
    for (int index = 0; index < 300; ++index) {
        parameters.Set(fmt::format("Value{}", index), static_cast<float>(index));
    }
    parameters.Set("Value7", 70.0f);
    // NaN is refused and leaves the old value, so the table below still expects 8.
    parameters.Set("Value8", std::numeric_limits<float>::quiet_NaN());
    // A default id is a key like the others and can hold a value.
    parameters.Set(ParameterId(), 5.0f);
    const std::pair<ParameterId, float> cases[] = {
        {"Value0", 0.0f},   {"Value7", 70.0f}, {"Value8", 8.0f},      {"Value299", 299.0f},
        {"Value300", 0.0f}, {"Other", 0.0f},   {ParameterId(), 5.0f},
    };
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(parameters.Get(id), expected) << id.hash;
    }
    // Checks the values that were not touched after the first loop, which neither the later sets
    // nor the growth to 300 entries may disturb.
    for (int index = 9; index < 300; ++index) {
        ASSERT_EQ(parameters.Get(fmt::format("Value{}", index)), static_cast<float>(index));
    }
}

/// Clips read from files, which the store can let go, unlike those made in memory.
class AnimatorClipLifetimeTest : public EngineTest {
protected:
    // Each controller has the same id as the one clip it plays, so changing the controller is all
    // it takes to change the clip.
    AnimatorClipLifetimeTest() {
        WriteClip("rise", {{"Arm", 1.0f}, {"Leg", 1.0f}});
        WriteClip("fall", {{"Arm", 2.0f}, {"Leg", 2.0f}});
        for (const char* clip : {"rise", "fall"}) {
            constexpr std::string_view playsOnlyIt = R"({{"$type": "AnimatorController",
                "layers": [{{"initial": "Idle"}}], "states": [{{"name": "Idle", "clip": "{}"}}]}})";
            ContentLibrary::Current().AddText(clip, fmt::format(playsOnlyIt, clip));
        }
        animator = figure->Add<Animator>(AssetRef<AnimatorController>("rise").Shared());
    }

    /// Each track holds a bone at a height, in the order given.
    void WriteClip(const std::string& id, std::vector<std::pair<std::string, float>> heights) {
        ClipData clip{.duration = 1.0f, .loops = true};
        for (const auto& [node, height] : heights) {
            clip.tracks.push_back({.node = node, .position = {{0.0f}, {{0.0f, height, 0.0f}}}});
        }
        // The rig keeps its order whatever the order of the tracks, so a file can differ from
        // another in track order alone.
        const ModelData rig{.nodes = {{"Arm"}, {"Leg"}}};
        std::filesystem::create_directories(TemporaryFolder() / "clips");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anything reads it.
        std::ofstream(TemporaryFolder() / "clips" / (id + ".glb"), std::ios::binary)
            << gltf::EncodeClip(clip, rig);
    }

    void Play(const std::string& controller) {
        animator->SetController(AssetRef<AnimatorController>(controller).Shared());
        animator->Update(0.1f);
    }

    // Member initialisers run before the constructor's body, so this store, which reads from the
    // temporary folder, is already installed when the first controller is loaded.
    AssetStore& store = Engine::Install(std::make_unique<AssetStore>(TemporaryFolder()));
    Handle<SceneObject> figure = SceneObject::Create("Figure");
    Handle<SceneObject> arm = SceneObject::Create("Arm", figure);
    Handle<SceneObject> leg = SceneObject::Create("Leg", figure);
    Handle<Animator> animator;
};

TEST_F(AnimatorClipLifetimeTest, AClipIsLetGoOnceNoAnimatorHoldsItAndIsReadAgainWhenPlayed) {
    animator->Update(0.1f);
    // A plain pointer does not keep the clip alive, so what saves it from being forgotten is the
    // animator's own hold.
    const ClipData* playing = animator->CurrentState().clip;
    store.ForgetUnheldClips();
    animator->Update(0.1f);
    EXPECT_EQ(store.Clip("rise").get(), playing);
    EXPECT_FLOAT_EQ(arm->Position().y, 1.0f);

    // The clip read anew may take the old one's address, with its tracks in another order.
    Play("fall");
    // Playing "fall" has released "rise", so it can be dropped now and the rewritten file is read
    // instead of the copy in memory.
    store.ForgetUnheldClips();
    WriteClip("rise", {{"Leg", 5.0f}, {"Arm", 3.0f}});
    Play("rise");
    // If track bindings were remembered by the clip's address, the changed order would swap the
    // bones: the arm would show 5 and the leg 3.
    EXPECT_FLOAT_EQ(arm->Position().y, 3.0f);
    EXPECT_FLOAT_EQ(leg->Position().y, 5.0f);
}

} // namespace
} // namespace korvath
