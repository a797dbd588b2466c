/*
 * Gives each frame to one player: in a fight the newcomer if there is one, else the fighter, and
 * outside it the window presser, all working the same `hands`.
 */
#include "bot.h"

#include "../driven_game.h"
#include "../game_view.h"

namespace korvath {

PlayerBot::PlayerBot(DrivenGame& game)
    : _game(game),
      _fighter(game.hands, game.Options().seed, !game.Options().noEvade, game.Options().allSkills),
      _windows(game.hands, !game.Options().noBuy) {
    if (game.Options().newcomer) {
        _newcomer.emplace(game.hands, game.Options().seed);
    }
}

void PlayerBot::Play() {
    if (_game.IsFighting()) {
        _windows.Reset();
        if (_newcomer) {
            _newcomer->Play(*game_view::Hero());
        } else {
            _fighter.Play(*game_view::Hero());
        }
    } else {
        // Keys still held from the fight would otherwise stay down among the windows.
        _game.hands.ReleaseKeys();
        _windows.Play();
    }
}

void PlayerBot::ReachBattle() {
    _game.RunUntil(game_view::IsFighting, 60.0f, "a level to start", [this] { Play(); });
}

} // namespace korvath
