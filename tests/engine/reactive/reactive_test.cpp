/*
 * Checks that listeners hear the right values in the right order from reactive properties,
 * collections and polled watches. Listeners append to a local vector, whose final contents show
 * both what was reported and what was not. The property tests also reach the same value through
 * JSON and reflection.
 */
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/watch.h"
#include "engine/reflection/describe.h"
#include "support/engine/engine_test.h"

namespace korvath {

using testing::ElementsAre;

namespace {

struct Purse : Tracked {
    ReactiveProperty<int> coins = 3;
    ReactiveProperty<Vec3> place;
    // A plain int that announces nothing and is not described, so the watch test has to poll it.
    int lint = 0;
};

using ReactiveTest = EngineTest;

} // namespace

KORVATH_DESCRIBE(Purse) {
    type.Field("coins", &Self::coins).Field("place", &Self::place);
}

TEST_F(ReactiveTest, APropertyGivesItsValueAtOnceAndThenOnlyChanges) {
    Purse purse;
    std::vector<int> heard;
    Subscription listening = purse.coins.Subscribe([&](int coins) { heard.push_back(coins); });
    // Equal to the current value, so it adds nothing; the 3 in the result came from subscribing.
    purse.coins.SetValue(3);
    purse.coins.SetValue(4);
    DataReader().Read(Json::Parse(R"({"coins": 5})"), purse);
    listening.Reset();
    purse.coins.SetValue(6);
    EXPECT_THAT(heard, ElementsAre(3, 4, 5));
    EXPECT_EQ(DataWriter().Write(purse)["coins"], 6);
}

TEST_F(ReactiveTest, APropertyCanBeFollowedByName) {
    Purse purse;
    const ObjectRef field = TypeOf<Purse>().FindValue("coins")->Address(ObjectRef::Of(purse));
    const auto* property = field.As<ReactivePropertyBase>();
    ASSERT_TRUE(property);
    // The field's own type is the property wrapper, so the type of the value inside comes from
    // Element().
    const ObjectRef value(const_cast<void*>(property->ValueAddress()), *field.Type().Element());
    EXPECT_EQ(Value::CopyOf(value).As<int>(), 3);
}

TEST_F(ReactiveTest, ACollectionReportsItemsEvenWhenAListenerChangesIt) {
    ReactiveCollection<std::string> names;
    std::vector<std::string> heard;
    Subscriptions listening;
    // Subscribed first, so the removal runs inside Add and "-a" lands before "+a".
    listening += names.SubscribeToAdd([&](const std::string& name) { names.Remove(name); });
    listening +=
        names.SubscribeToAdd([&](const std::string& name) { heard.push_back("+" + name); });
    listening +=
        names.SubscribeToRemove([&](const std::string& name) { heard.push_back("-" + name); });
    names.Add("a");
    EXPECT_THAT(heard, ElementsAre("-a", "+a"));
    EXPECT_THROW(names.RemoveAt(0), std::out_of_range);
}

TEST_F(ReactiveTest, AWatchReportsOncePerChangedFrameUntilItsOwnerIsGone) {
    auto purse = std::make_unique<Purse>();
    std::vector<int> heard;
    const Subscription watch =
        WatchValue(*purse, [&] { return purse->lint; }, [&](int lint) { heard.push_back(lint); });
    purse->lint = 1;
    // Overwrites 1 before any frame steps, so only 2 follows the initial 0.
    purse->lint = 2;
    Step(2);
    // The getter dereferences purse, so polling it after this would read through null.
    purse.reset();
    Step();
    EXPECT_THAT(heard, ElementsAre(0, 2));
}

} // namespace korvath
