/*
 * Checks who is called when listeners come, go, throw or destroy the event in the middle of a
 * dispatch, then how long tracked objects live and what a restart of the engine clears. Listeners
 * write to a string or counter captured by reference, so both the order and the number of calls
 * are compared.
 */
#include "engine/core/event.h"
#include "engine/core/owned.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

using EventTest = EngineTest;
using LifetimeTest = EngineTest;

struct Counter : Tracked {
    int total = 0;
    void Count(int amount) { total += amount; }
};

TEST_F(EventTest, ListenersMayComeAndGoDuringANestedDispatch) {
    Event<int> event;
    std::string calls;
    Subscription first, second, late;
    // Invoke(0) writes a0, then the nested Invoke(1) writes a1, drops a and b and adds d. The
    // nested round goes on with c1 and the outer one with c0: b is skipped at once, while d joins
    // neither round under way and is first heard in Invoke(2).
    first = event.Subscribe([&](int depth) {
        calls += fmt::format("a{} ", depth);
        if (depth == 0) {
            event.Invoke(1);
        } else {
            // The lambda drops its own subscription and then goes on using its captures, so these
            // must last until the call returns.
            first.Reset();
            second.Reset();
            late = event.Subscribe([&](int depth) { calls += fmt::format("d{} ", depth); });
        }
    });
    second = event.Subscribe([&](int) { calls += "b "; });
    const auto third = event.Subscribe([&](int depth) { calls += fmt::format("c{} ", depth); });
    event.Invoke(0);
    event.Invoke(2);
    EXPECT_EQ(calls, "a0 a1 c1 c0 c2 d2 ");
}

TEST_F(EventTest, AMethodListensUntilRemovedOrItsObjectIsGone) {
    Event<int> event;
    auto counter = std::make_unique<Counter>();
    event.Add(counter.get(), &Counter::Count);
    event.Add(counter.get(), &Counter::Count);
    // Two equal additions count twice and one removal takes away one: the total is 3, not 0 or 6.
    event.Remove(counter.get(), &Counter::Count);
    event.Invoke(3);
    EXPECT_EQ(counter->total, 3);
    counter.reset();
    EXPECT_FALSE(event.HasListeners());
    event.Invoke(3);
}

TEST_F(EventTest, SurvivesAListenerThatThrowsAndOneThatDestroysIt) {
    auto event = std::make_unique<Event<>>();
    const auto throwing = event->Subscribe([] { throw std::runtime_error("no"); });
    const auto destroying = event->Subscribe([&] { event.reset(); });
    const auto unreached = event->Subscribe([] { ADD_FAILURE(); });
    // The exception becomes one recorded error and the second listener still runs. It frees the
    // event during the dispatch, after which the third must not be called.
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(EventTest, AListenerOfAnySizeIsCalledWithItsCapturesAndReleasesThemWhenItGoes) {
    Event<int> event;
    const auto held = std::make_shared<int>(0);
    std::array<int, 32> many{};
    many.back() = 5;
    auto small = event.Subscribe([held](int amount) { *held += amount; });
    auto large = event.Subscribe([held, many](int amount) { *held += amount * many.back(); });
    const std::function<void(int)> wrapped = [held](int amount) { *held -= amount; };
    auto asFunction = event.Subscribe(wrapped);
    // The five owners are held, the captures of small and large, wrapped, and the event's copy of
    // wrapped.
    EXPECT_EQ(held.use_count(), 5);
    event.Invoke(2);
    EXPECT_EQ(*held, 2 + 10 - 2);
    small.Reset();
    large.Reset();
    asFunction.Reset();
    EXPECT_EQ(held.use_count(), 2);
    event.Invoke(2);
    EXPECT_EQ(*held, 10);
}

TEST_F(LifetimeTest, ADroppedObjectLastsTheFrameAndItsHandleNeverRevives) {
    Owned<Counter> owner = std::make_unique<Counter>();
    const Handle<Counter> handle = owner.get();
    owner.reset();
    EXPECT_TRUE(handle);
    Step();
    // A new tracked object made right after the old one's death must not make the old handle look
    // alive again.
    const Counter reusesTheSlot;
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Count(1), DeadHandleError);
    EXPECT_THROW(*Handle<Counter>(), DeadHandleError);
}

TEST_F(LifetimeTest, ASecondEngineStartsClean) {
    const std::uint64_t firstDraw = Random::Shared().NextBits();
    const Handle<SceneObject> object = SceneObject::Create("Leftover");
    // Surviving a scene load must not mean surviving a restart.
    object->SetSurvivesSceneLoad(true);
    Engine::Get<Counter>().Count(5);
    Time::SetScale(0.5f);
    Step();

    Restart();
    EXPECT_FALSE(object);
    EXPECT_EQ(World::Current().ObjectCount(), 0u);
    EXPECT_EQ(Engine::Get<Counter>().total, 0);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(Time::Frame(), 0);
    EXPECT_EQ(Random::Shared().NextBits(), firstDraw);
}

} // namespace
} // namespace korvath
