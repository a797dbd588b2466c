/*
 * Lets an automatic beginner play the first level through simulated hands, and records which keys
 * went down, whether the pointer was used and where the leaps happened. The whole game is driven
 * from the condition given to the wait: each call plays one turn and reports whether the level is
 * won.
 */
#include "drive/bot/newcomer.h"
#include "levels/game_factory.h"
#include "levels/level_loop.h"
#include "play/whole_game.h"
#include "units/unit_state/unit_state.h"

#include <set>

namespace korvath {
namespace {

using namespace game_view;
using NewcomerTest = WholeGameTest;

/// The newcomer of the driver wins the first level with the movement keys and the strike key
/// alone, once the leap key has taken him off the perch that the level starts on.
TEST_F(NewcomerTest, WinsTheFirstLevelWithOnlyTheMovementAndStrikeKeys) {
    LaunchToBattle();
    Hands hands;
    Newcomer newcomer(hands, 1);
    const auto [up, down, right, left, strike, leap] = newcomer.Keys();
    const std::set<Key> allowed{up, down, right, left, strike};
    std::set<Key> pressed;
    int leapsOffThePerch = 0;
    int leapsElsewhere = 0;
    bool wasLeapDown = false;
    bool wasPointing = false;
    const auto play = [&] {
        // Either sign will do, since the game may already have moved on to the next level when
        // this is asked.
        if (Resolve<IGameFactory>().Level()->IsComplete() || LevelNumber() > 1) {
            return true;
        }
        const Handle<IUnit> hero = Hero();
        if (!hero || !IsFighting()) {
            return false;
        }
        // Read before the newcomer acts, so that a leap is counted by where he stood when he chose
        // it.
        const bool isOnPerch = hero->Has(attr::OnPillar);
        newcomer.Play(*hero);
        wasPointing |= hands.IsPointing();
        hands.Advance();
        for (std::size_t key = 0; key < KeyCount; ++key) {
            if (hands.IsDown(static_cast<Key>(key))) {
                pressed.insert(static_cast<Key>(key));
            }
        }
        // A leap counts when the key goes down, not while it is held: five frames of holding make
        // one leap.
        if (hands.IsDown(leap) && !wasLeapDown) {
            ++(isOnPerch ? leapsOffThePerch : leapsElsewhere);
        }
        wasLeapDown = hands.IsDown(leap);
        return false;
    };
    ASSERT_TRUE(RunUntil(play, 150.0f))
        << "level " << LevelNumber() << ", " << LivingEnemies().size() << " enemies standing";

    EXPECT_EQ(leapsOffThePerch, 1);
    EXPECT_EQ(leapsElsewhere, 0);
    // Leaps were counted separately above. What remains must be a subset of the allowed keys, and
    // the comparison relies on both sets being sorted.
    pressed.erase(leap);
    EXPECT_TRUE(std::ranges::includes(allowed, pressed));
    EXPECT_TRUE(pressed.contains(strike));
    EXPECT_TRUE(pressed.contains(up));
    EXPECT_FALSE(wasPointing);
}

} // namespace
} // namespace korvath
