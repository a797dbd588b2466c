/*
 * Tests the small building blocks of the metagame by themselves: resources, contents, argument
 * guards, the seeded random service, the graph and the timer. Most need neither an engine nor a
 * game and make their objects on the spot. Only the timer test runs on the engine fixture, because
 * it moves that fixture's clock.
 */
#include "metagame/core/dagraph.h"
#include "metagame/core/random_service.h"
#include "metagame/entities/timer.h"
#include "support/game/metagame_test.h"

namespace korvath {
namespace {

const CharacterId ann("Ann");

TEST(ResourceTest, OnlyTheSameKindCombinesAndListenersHearOfIt) {
    Cash cash(5);
    std::vector<int> heard;
    const Subscription listening = cash.Subscribe([&](int amount) { heard.push_back(amount); });
    cash.Add(Cash(7));
    EXPECT_EQ(ErrorOf([&] { cash.Add(HeroToken(1)); }), "Only matchable resources can be added.");
    cash.Subtract(Cash(19));
    // Subscribing reports the current 5 at once. The refused token is not reported, and a Cash by
    // itself may fall below zero: 12 - 19 = -7.
    EXPECT_THAT(heard, testing::ElementsAre(5, 12, -7));

    EXPECT_EQ(
        ErrorOf([] { CharacterParts(ann, 1).Compare(CharacterParts(CharacterId("Bob"), 1)); }),
        "Only matchable resources can be compared.");
    EXPECT_EQ(ErrorOf([] { ChestSet({}, 1); }), "Argument 'chestId' can't be empty.");
    // A sum too large for an int stops at INT_MAX instead of wrapping round to a negative amount.
    EXPECT_EQ(Resource::Add(Cash(INT_MAX), Cash(1))->Amount(), INT_MAX);
}

TEST(ContentTest, MatchesByIdentityAndNotByAmountOrLevel) {
    const SkillId jab("Jab");
    EXPECT_TRUE(SkillContent(jab, 1).IsMatch(SkillContent(jab, 2)));
    EXPECT_FALSE(SkillContent(jab, 1).IsMatch(TemporarySkillContent(jab, 1)));
    // Amounts and levels don't matter for a match, but a loan is not the lasting skill, and parts
    // are not shards even for the same character.
    EXPECT_TRUE(ResourceContent(Cash(10)).IsMatch(ResourceContent(Cash(500))));
    EXPECT_FALSE(
        ResourceContent(CharacterParts(ann, 1)).IsMatch(ResourceContent(CharacterShards(ann, 1))));
}

TEST(GuardTest, RangesAreCheckedBeforeTheValue) {
    EXPECT_EQ(ErrorOf([] { AssertUtils::InRange(5, "x", 1, 5); }), "");
    EXPECT_EQ(ErrorOf([] { AssertUtils::InRangeExclusive(5, "x", 1, 5); }),
              "The argument value must be in range (1, 5).");
    // The bounds are the wrong way round, so the error speaks of them and the value 3 is not
    // judged at all.
    EXPECT_EQ(ErrorOf([] { AssertUtils::InRange(3, "x", 5, 1); }),
              "The min value must be less than or equal to the max value");
}

TEST(RandomServiceTest, RepeatsForASeedAndNeverDrawsTheUpperBound) {
    DefaultRandomService first(7);
    DefaultRandomService second(7);
    for (int draw = 0; draw < 200; ++draw) {
        const int value = first.Range(2, 5);
        EXPECT_EQ(value, second.Range(2, 5));
        EXPECT_TRUE(value >= 2 && value < 5);
    }
    // Equal bounds are allowed and give that number, although the upper bound is otherwise never
    // drawn. Reversed bounds throw.
    EXPECT_EQ(first.Range(4, 4), 4);
    EXPECT_THROW(first.Range(5, 4), ArgumentError);
}

struct Letter {
    char name;
    // The graph tells its nodes apart with Equals, so two letters of the same name are one node.
    bool Equals(const Letter& other) const { return name == other.name; }
};

std::string Names(const std::vector<Letter>& letters) {
    std::string names;
    for (const Letter letter : letters) {
        names += letter.name;
    }
    return names;
}

TEST(DAGraphTest, KeepsOrderAndRefusesRepeatsAndCycles) {
    DAGraph<Letter> graph;
    // The repeated b counts once, and neighbours keep the order in which they were first named.
    graph.AddNode({'z'}, {{'b'}, {'a'}, {'b'}});
    // b was only named as a neighbour until now, so adding it is allowed once; the second attempt
    // below is refused.
    graph.AddNode({'b'}, {{'c'}});
    graph.AddNode({'m'}, {});
    EXPECT_EQ(Names(graph.GetOutgoingNodes({'z'})), "ba");
    EXPECT_EQ(Names(graph.GetRootNodes()), "zm");
    EXPECT_EQ(ErrorOf([&] { graph.AddNode({'b'}, {}); }), "The provided node is already exists");
    EXPECT_EQ(ErrorOf([&] { graph.AddNode({'c'}, {{'z'}}); }),
              "Adding this node with outgoing neighbors causes a cycle");
    // Only z, b and m were added. a and c are known as neighbours but not counted, and the refused
    // c has left nothing behind.
    EXPECT_EQ(graph.NodesCount(), 3);

    graph.RemoveNode({'b'});
    // With b gone, nothing leads to c any more, so it becomes a root. It stands before m because
    // it was named earlier.
    EXPECT_EQ(Names(graph.GetRootNodes()), "zcm");
    EXPECT_FALSE(graph.PathExists({'z'}, {'c'}));
}

using MetagameTimerTest = EngineTest;

TEST_F(MetagameTimerTest, FollowsTheClock) {
    TimerState state;
    const SystemTimeProvider time;
    metagame::Timer timer(state, time);
    // A timer that was never started is not expired either.
    EXPECT_FALSE(timer.IsStarted() || timer.IsExpired());
    EXPECT_EQ(ErrorOf([&] { timer.Start(TimeSpan{-1}); }), "The value can't be negative");

    timer.Start(TimeSpan::FromHours(2));
    clock->Advance(TimeSpan::FromHours(1));
    EXPECT_FLOAT_EQ(timer.Progress(), 0.5f);
    timer.ChangeDuration(TimeSpan::FromHours(3));
    EXPECT_TRUE(timer.IsExpired());

    // A time of day equal to the present one means tomorrow's, so a whole day remains.
    timer.SetExpirationTimerAtTime(time.UtcNow().TimeOfDay());
    EXPECT_EQ(timer.RemainingTime(), TimeSpan::FromDays(1));
}

} // namespace
} // namespace korvath
