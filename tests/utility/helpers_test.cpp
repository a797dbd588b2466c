/*
 * Checks small helpers that are largely independent of one another: a typed configuration store,
 * callbacks named in data, a state machine, random choice and some geometry. The structs at the
 * top give the store and the callbacks something to find. Both work through the descriptions
 * registered below them, and the store's lookups follow the order of the fields.
 */
#include "engine/content/content_library.h"
#include "engine/reflection/describe.h"
#include "support/engine/engine_test.h"
#include "utility/callbacks/method_callback.h"
#include "utility/configuration/config_provider_service.h"
#include "utility/configuration/save_load_config_service.h"
#include "utility/math/camera_utility.h"
#include "utility/math/circle_areas_utility.h"
#include "utility/math/math_utilities.h"
#include "utility/random/enumerable_extensions.h"
#include "utility/random/random_utility.h"
#include "utility/random/splitter.h"
#include "utility/state_machine/state_machine.h"

namespace korvath {

struct TestLimit {
    bool Allows(int amount) const { return amount <= limit; }
    int limit = 0;
};
// Adds nothing, but is a class of its own, so a lookup by exact class must pass over it.
struct TestStricterLimit : TestLimit {};
struct TestRootConfig {
    TestStricterLimit derived;
    TestLimit first{1};
    std::shared_ptr<TestLimit> second = std::make_shared<TestLimit>(TestLimit{2});
};

struct TestPointingConfig {
    std::shared_ptr<TestLimit> earlier;
    TestLimit later{1};
};

KORVATH_DESCRIBE(TestLimit) {
    type.Field("limit", &Self::limit).Method("Allows", &Self::Allows);
}
KORVATH_DESCRIBE(TestRootConfig) {
    type.Field("derived", &Self::derived)
        .Field("first", &Self::first)
        .Field("second", &Self::second);
}
KORVATH_DESCRIBE(TestPointingConfig) {
    type.Field("earlier", &Self::earlier).Field("later", &Self::later);
}

namespace {

using testing::ElementsAre;
using HelpersTest = EngineTest;

TEST_F(HelpersTest, TheConfigurationStoreMatchesExactClassesInOrder) {
    SaveLoadConfigService store(SaveLoadConfigService::EntriesOf(Value(TestRootConfig())));
    const ConfigProviderService configs(store);
    EXPECT_EQ(configs.Get<TestLimit>()->limit, 1);
    EXPECT_EQ(configs.Get<TestLimit>("second")->limit, 2);
    EXPECT_EQ(configs.Get<TestLimit>("derived"), nullptr);
    // Replaces the 1 and puts the entry behind second, so a lookup without a name finds 2 before
    // it would reach the new 3.
    store.Save(std::make_shared<TestLimit>(TestLimit{3}), "first");
    EXPECT_EQ(configs.Get<TestLimit>()->limit, 2);
}

TEST_F(HelpersTest, TheConfigurationStoreFollowsAPointerThatChangesAfterwards) {
    auto root = std::make_shared<TestPointingConfig>();
    SaveLoadConfigService store(SaveLoadConfigService::EntriesOf(Value(root)));
    const ConfigProviderService configs(store);
    // The null pointer is passed over, leaving later with 1. Once set, earlier comes first by
    // field order, and resetting it brings later back, all without rebuilding the store.
    EXPECT_EQ(configs.Get<TestLimit>()->limit, 1);
    root->earlier = std::make_shared<TestLimit>(TestLimit{4});
    EXPECT_EQ(configs.Get<TestLimit>()->limit, 4);
    EXPECT_EQ(configs.Get<TestLimit>("later")->limit, 1);
    root->earlier.reset();
    EXPECT_EQ(configs.Get<TestLimit>()->limit, 1);
}

TEST_F(HelpersTest, ACallbackCanNameOnlyADescribedMethod) {
    ContentLibrary::Current().AddText("cap", R"({"$type": "TestLimit", "limit": 5})");
    const auto read = [](std::string_view json) {
        return DataReader().Read<SerializedCondition>(Json::Parse(json));
    };
    const SerializedCondition condition =
        read(R"({"target": "cap", "methodName": "Allows", "args": [4]})");
    EXPECT_TRUE(condition.Invoke());
    // An argument given at the call takes the place of the stored 4, and 6 exceeds the limit of 5.
    EXPECT_FALSE(condition.Invoke(6));
    EXPECT_THROW(condition.Invoke("six"), TypeError);
    // A method that was not described is refused while reading, before anything can be invoked.
    EXPECT_THROW(read(R"({"target": "cap", "methodName": "system"})"), DataError);
}

// Each letter makes a class of its own, so two objects with the same letter share a class and with
// it their transitions.
template <char Name>
struct TracedState : IBaseState {
    explicit TracedState(std::string& log) : trace(log) {}
    void Enter() override { trace += {'+', Name}; }
    void Exit() override { trace += {'-', Name}; }
    void OnUpdate() override { trace += Name; }
    void OnFixedUpdate() override { trace += '.'; }
    std::string& trace;
};

TEST_F(HelpersTest, StatesOfAClassShareTransitionsAndAnyTransitionsComeFirst) {
    std::string trace;
    TracedState<'a'> firstA(trace);
    TracedState<'a'> secondA(trace);
    TracedState<'b'> b(trace);
    bool alarm = false;
    StateMachine machine;
    machine.AddTransition(&firstA, std::make_shared<Transition>(&b, [] { return true; }));
    machine.AddAnyTransition(std::make_shared<Transition>(&firstA, [&] { return alarm; }));
    machine.SetState(&secondA);
    machine.OnFixedUpdate();
    machine.OnUpdate();
    alarm = true;
    machine.OnUpdate();
    machine.OnUpdate();
    // A fixed update takes no transition and adds a dot. An update first takes a transition, then
    // updates the new state: -a+b, then b. With the alarm on, the any-transition leads to a, and
    // on the last update it beats the move to b, so a is left and entered again.
    EXPECT_EQ(trace, "+a."
                     "-a+bb"
                     "-b+aa"
                     "-a+aa");
}

TEST_F(HelpersTest, ASplitterMapsChancesAndKeepsItsPointsInOrder) {
    ValueIntSplitter splitter;
    splitter.SetSplitterValues("0.2:0.7");
    splitter.values = {10, 20, 30};
    // The points 0.2 and 0.7 make three parts. A chance equal to a point belongs to the part below
    // it, and 1.5, beyond the range, gives the first value.
    for (const auto& [chance, value] : {std::pair{0.2f, 10}, {0.5f, 20}, {0.71f, 30}, {1.5f, 10}}) {
        EXPECT_EQ(splitter.GetValueOfChance(chance), value) << chance;
    }
    // The added point lies halfway between 0.7 and 1.
    splitter.UpdateSize(3);
    EXPECT_FLOAT_EQ(splitter.arr[2], 0.85f);
    // Moving the second point below the first, at 0.2, pulls the first down to 0.1 as well.
    splitter.UpdatePointValue(1, 0.1f);
    EXPECT_THAT(splitter.arr, ElementsAre(0.1f, 0.1f, testing::FloatEq(0.85f)));
}

TEST_F(HelpersTest, WeightedPicksSkipWhatHasNoWeight) {
    struct Highest {
        int Range(int, int end) { return end - 1; }
    } highest;
    // The weights add up to 4, so the highest roll is 3. That lies just past the first weight and
    // picks the 1; the zero stays out of reach.
    const std::vector weights{3, 1, 0};
    EXPECT_EQ(IEnumerableExtensions::SelectWeightedRandom(weights, std::identity(), highest), 1);
    EXPECT_THAT(IEnumerableExtensions::SelectWeightedRandom(weights, std::identity(), highest, 5),
                ElementsAre(3, 1));
    EXPECT_THROW(
        IEnumerableExtensions::SelectWeightedRandom(std::vector{0}, std::identity(), highest),
        std::logic_error);
    EXPECT_THAT(RandomUtility::GetRandomSet(std::vector{1, 1, 2}, 2),
                testing::UnorderedElementsAre(1, 2));

    std::vector list{1, 2, 3};
    // Four steps round a list of three come to one, so the last element goes to the front.
    ListUtility::MoveForward(list, 4);
    EXPECT_THAT(list, ElementsAre(3, 1, 2));
}

TEST_F(HelpersTest, DirectionsAndRings) {
    const auto onRect = [](float angle) {
        return Vec3(Vector2Utility::GetPointOnRect({0, 0, 200, 100}, angle), 0.0f);
    };
    // Angles run clockwise from straight up. 45 degrees lands on the corner although the rectangle
    // is twice as wide as it is high.
    EXPECT_THAT(onRect(45.0f), IsNear({100.0f, 50.0f, 0.0f}));
    EXPECT_THAT(onRect(-90.0f), IsNear({-100.0f, 0.0f, 0.0f}));
    // With the camera facing east, a half-pushed stick to the right means south at full length.
    EXPECT_EQ(CameraUtility::ConvertToCameraDirection({0.5f, 0.0f}, {1.0f, 0.0f}),
              Vec2(0.0f, -1.0f));

    const Ring around{{}, {4.0f, 6.0f}};
    const auto point = CircleAreasUtility::TryFindRandomPointInIntersectionOfRings(
        around, {{5.0f, 0.0f, 0.0f}, {1.0f, 2.0f}}, 20);
    EXPECT_TRUE(point && CircleAreasUtility::IsPointInRingArea(around, *point));
    // Both rings share a centre, but one ends at 6 and the other starts at 7.
    EXPECT_FALSE(CircleAreasUtility::HasIntersection(around, {{}, {7.0f, 9.0f}}));
}

} // namespace
} // namespace korvath
