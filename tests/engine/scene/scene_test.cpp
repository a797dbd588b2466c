/*
 * Checks when component hooks run, in which order components are updated, and how scene objects
 * are ordered, moved and searched. The recording components append to a string that outlives them,
 * so one comparison shows both which hooks ran and in what order. The fixture begins with an
 * inactive parent holding a child that is itself active, so components under them get no hooks
 * until a test activates the parent or moves the child out.
 */
#include "engine/scene/world.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

// Writes one word per hook into a string it does not own. That string must live until the engine
// is gone, because disable and destroy may come as late as the teardown.
struct Recorder : Component {
    std::string* calls;

    explicit Recorder(std::string* calls) : calls(calls) {}
    void OnCreate() override { *calls += "create "; }
    void OnEnable() override { *calls += "enable "; }
    void OnStart() override { *calls += "start "; }
    void OnUpdate() override { *calls += "update "; }
    void OnLateUpdate() override { *calls += "late "; }
    void OnDisable() override { *calls += "disable "; }
    void OnDestroy() override { *calls += "destroy "; }
    void OnApplicationPause(bool paused) override { *calls += paused ? "pause " : "resume "; }
    void OnApplicationQuit() override { *calls += "quit "; }
};

struct Updater : Component {
    std::string* calls;
    std::string name;

    Updater(std::string* calls, std::string name) : calls(calls), name(std::move(name)) {}
    void OnUpdate() override { *calls += name; }
};

// Not derived from Component, so finding it on an object takes a cast from the component across to
// another base.
class ISpeaker : public virtual Tracked {
public:
    virtual std::string Say() const = 0;

protected:
    ~ISpeaker() = default;
};

struct Plain : Component {};
struct Talker : Component, ISpeaker {
    std::string Say() const override { return "talker"; }
};
struct Shouter final : Talker {
    std::string Say() const override { return "SHOUTER"; }
};
struct Mute final : Component {};

struct SceneTest : EngineTest {
    std::string calls;
    Handle<SceneObject> parent = SceneObject::CreateInactive("Parent");
    Handle<SceneObject> child = SceneObject::Create("Child", parent);

    // The engine belongs to the base class and would otherwise outlive the members here, so its
    // last hooks would write into a destroyed string.
    ~SceneTest() override { engine.reset(); }
    std::string TakeCalls() { return std::exchange(calls, {}); }
};

TEST_F(SceneTest, HooksFollowActivationAndDestructionWaitsForTheEndOfTheFrame) {
    const Handle<Recorder> recorder = child->Add<Recorder>(&calls);
    Step();
    EXPECT_EQ(TakeCalls(), "");
    // Create and enable run inside this call, while start waits for the next frame.
    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), "create enable ");
    Step();
    EXPECT_EQ(TakeCalls(), "start update late ");

    recorder->SetEnabled(false);
    Step();
    recorder->SetEnabled(true);
    // Destruction is only marked here: the handle stays valid and the coming frame still updates
    // the component before disabling and destroying it. No second start appears, although the
    // component was enabled again.
    parent->Destroy();
    EXPECT_TRUE(recorder);
    Step();
    EXPECT_EQ(TakeCalls(), "disable enable update late disable destroy ");
    EXPECT_FALSE(recorder);
    EXPECT_THROW(child->Name(), DeadHandleError);
}

TEST_F(SceneTest, ComponentsAreCalledInTheOrderInWhichTheyWereLastEnabled) {
    parent->SetActive(true);
    const Handle<Updater> first = child->Add<Updater>(&calls, "1");
    child->Add<Updater>(&calls, "2");
    // Sits on the parent yet runs after the child's two components, so the order comes from
    // enabling and not from the hierarchy.
    const Handle<Updater> third = parent->Add<Updater>(&calls, "3");
    Step();
    EXPECT_EQ(TakeCalls(), "123");

    first->SetEnabled(false);
    Step();
    EXPECT_EQ(TakeCalls(), "23");
    // Enabling again moves the first component to the back, giving 2, 3, 1. The third is destroyed
    // but still has its update in this frame, hence 231 and only then 21.
    first->SetEnabled(true);
    third->DestroyComponent();
    Step();
    EXPECT_EQ(TakeCalls(), "231");
    Step();
    EXPECT_EQ(TakeCalls(), "21");
}

TEST_F(SceneTest, PauseAndQuitReachOnlyWhatWasCreatedAndQuitComesWhileItStillExists) {
    std::string awakeCalls;
    SceneObject::Create("Awake")->Add<Recorder>(&awakeCalls);
    child->Add<Recorder>(&calls);
    engine->SetPaused(true);
    engine->SetPaused(false);
    // Ends the engine while the local string is still alive; left to the fixture's destructor, the
    // hooks would write to it after its end.
    engine.reset();
    EXPECT_EQ(awakeCalls, "create enable pause resume quit disable destroy ");
    EXPECT_EQ(calls, "");
}

TEST_F(SceneTest, SiblingsKeepTheOrderTheyAreGiven) {
    const Handle<SceneObject> second = SceneObject::Create("Second", parent);
    const Handle<SceneObject> third = SceneObject::Create("Third", parent);
    const auto order = [&] {
        std::string names;
        for (const Handle<SceneObject>& each : parent->Children()) {
            names += each->Name() + " ";
        }
        return names;
    };
    third->SetSiblingIndex(0);
    EXPECT_EQ(order(), "Third Child Second ");
    // The index counts places once the object has been taken out: without Third the list is Child,
    // Second, and place 1 lies between them.
    third->SetSiblingIndex(1);
    EXPECT_EQ(order(), "Child Third Second ");
    // An index past the end means the last place, here 2.
    child->SetSiblingIndex(99);
    EXPECT_EQ(order(), "Third Second Child ");
    EXPECT_EQ(child->SiblingIndex(), 2);
    EXPECT_EQ(parent->Find("Second"), second);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldTransformAndFollowsTheNewParentsActivity) {
    parent->SetLocalTransform({10, 0, 0}, Euler(0, 90, 0), Vec3(2.0f));
    child->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and moved by
    // 10 along X.
    EXPECT_THAT(child->Position(), IsNear({12, 0, 0}));
    EXPECT_EQ(World::Current().Find("Parent/Child"), child);
    EXPECT_THROW(parent->SetParent(child), std::logic_error);

    // An empty handle makes the child a root. Its local values take over the parent's turn and
    // scale, so that its place in the world stays the same.
    child->SetParent({});
    EXPECT_TRUE(child->IsActiveInHierarchy());
    EXPECT_THAT(child->Position(), IsNear({12, 0, 0}));
    EXPECT_THAT(child->Forward(), IsNear(axis::Right));
    EXPECT_THAT(child->LocalScale(), IsNear(Vec3(2.0f)));
}

// Each object is asked for the same types many times, so the casts are remembered; an object of
// another type must still get its own answer.
TEST_F(SceneTest, ComponentsAreFoundByClassByBaseAndByInterface) {
    const Handle<SceneObject> plain = SceneObject::Create("Plain", child);
    plain->Add<Plain>();
    const Handle<Talker> talker = parent->Add<Talker>();
    const Handle<Shouter> shouter = child->Add<Shouter>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(plain->Get<ISpeaker>());
        EXPECT_FALSE(plain->Get<Talker>());
        EXPECT_FALSE(plain->Get<Shouter>());
        EXPECT_EQ(parent->Get<ISpeaker>()->Say(), "talker");
        EXPECT_EQ(parent->Get<Talker>(), talker);
        EXPECT_FALSE(parent->Get<Shouter>());
        EXPECT_EQ(child->Get<ISpeaker>()->Say(), "SHOUTER");
        EXPECT_EQ(child->Get<Talker>(), shouter);
        EXPECT_EQ(child->Get<Shouter>(), shouter);
        EXPECT_FALSE(child->Get<Mute>());
        // The search climbs from an object without a speaker and stops at the nearest one, the
        // child's, before reaching the parent's talker.
        EXPECT_EQ(plain->GetInParent<ISpeaker>()->Say(), "SHOUTER");
    }
    // Each object comes before its children, and a subtree before the later siblings.
    const Handle<Talker> later = SceneObject::Create("Later", parent)->Add<Talker>();
    const std::vector<Handle<Talker>> all = parent->GetAllInChildren<Talker>(Inactive::Include);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], talker);
    EXPECT_EQ(all[1], shouter);
    EXPECT_EQ(all[2], later);
}

TEST_F(SceneTest, AWorldScaleFollowsEveryChangeAbove) {
    const Handle<SceneObject> grandchild = SceneObject::Create("Grandchild", child);
    grandchild->SetLocalScale({1, 2, 3});
    EXPECT_THAT(grandchild->WorldScale(), IsNear({1, 2, 3}));
    parent->SetLocalScale(Vec3(2.0f));
    EXPECT_THAT(grandchild->WorldScale(), IsNear({2, 4, 6}));
    child->SetLocalScale({1, 1, 0.5f});
    EXPECT_THAT(grandchild->WorldScale(), IsNear({2, 4, 3}));
    // With false the local scale (1, 2, 3) is kept instead of the world scale, so only the
    // parent's factor of 2 applies and the child's 0.5 along Z drops out.
    grandchild->SetParent(parent, false);
    EXPECT_THAT(grandchild->WorldScale(), IsNear({2, 4, 6}));
}

TEST_F(SceneTest, SearchesSkipInactiveObjectsUnlessAsked) {
    child->Add<Recorder>(&calls);
    child->SetActive(false);
    EXPECT_FALSE(parent->GetInChildren<Recorder>());
    EXPECT_TRUE(parent->GetInChildren<Recorder>(Inactive::Include));
    EXPECT_TRUE(World::Current().FindAll<Recorder>().empty());
}

} // namespace
} // namespace korvath
