#include "engine/scene/world.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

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

struct SceneTest : EngineTest {
    std::string calls;
    Handle<SceneObject> parent = SceneObject::CreateInactive("Parent");
    Handle<SceneObject> child = SceneObject::Create("Child", parent);

    ~SceneTest() override { engine.reset(); }
    std::string TakeCalls() { return std::exchange(calls, {}); }
};

TEST_F(SceneTest, HooksFollowActivationAndDestructionWaitsForTheEndOfTheFrame) {
    const Handle<Recorder> recorder = child->Add<Recorder>(&calls);
    Step();
    EXPECT_EQ(TakeCalls(), "");
    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), "create enable ");
    Step();
    EXPECT_EQ(TakeCalls(), "start update late ");

    recorder->SetEnabled(false);
    Step();
    recorder->SetEnabled(true);
    parent->Destroy();
    EXPECT_TRUE(recorder);
    Step();
    EXPECT_EQ(TakeCalls(), "disable enable update late disable destroy ");
    EXPECT_FALSE(recorder);
    EXPECT_THROW(child->Name(), DeadHandleError);
}

TEST_F(SceneTest, PauseAndQuitReachOnlyWhatWasCreatedAndQuitComesWhileItStillExists) {
    std::string awakeCalls;
    SceneObject::Create("Awake")->Add<Recorder>(&awakeCalls);
    child->Add<Recorder>(&calls);
    engine->SetPaused(true);
    engine->SetPaused(false);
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
    third->SetSiblingIndex(1);
    EXPECT_EQ(order(), "Child Third Second ");
    child->SetSiblingIndex(99);
    EXPECT_EQ(order(), "Third Second Child ");
    EXPECT_EQ(child->SiblingIndex(), 2);
    EXPECT_EQ(parent->Find("Second"), second);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldTransformAndFollowsTheNewParentsActivity) {
    parent->SetLocalTransform({10, 0, 0}, Euler(0, 90, 0), Vec3(2.0f));
    child->SetLocalPosition({0, 0, 1});
    EXPECT_THAT(child->Position(), IsNear({12, 0, 0}));
    EXPECT_EQ(World::Current().Find("Parent/Child"), child);
    EXPECT_THROW(parent->SetParent(child), std::logic_error);

    child->SetParent({});
    EXPECT_TRUE(child->IsActiveInHierarchy());
    EXPECT_THAT(child->Position(), IsNear({12, 0, 0}));
    EXPECT_THAT(child->Forward(), IsNear(axis::Right));
    EXPECT_THAT(child->LocalScale(), IsNear(Vec3(2.0f)));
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
