#pragma once

#include "fighter.h"
#include "newcomer.h"
#include "window_presser.h"

namespace korvath {

class DrivenGame;

/// Plays the game as a player does, with no cheats: it looks, and sends key and pointer events.
class PlayerBot {
public:
    explicit PlayerBot(DrivenGame& game);

    /// Decides what to do in the next frame.
    void Play();
    /// Plays through start-up, or whatever windows are open, until a level is under way.
    void ReachBattle();

private:
    DrivenGame& _game;
    Fighter _fighter;
    /// Plays in the fighter's place with `--newcomer`.
    std::optional<Newcomer> _newcomer;
    WindowPresser _windows;
};

} // namespace korvath
