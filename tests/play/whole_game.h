#pragma once

#include "drive/bot/window_presser.h"
#include "drive/game_view.h"
#include "drive/hands.h"
#include "drive/save_preparation.h"
#include "support/engine/engine_test.h"
#include "support/engine/fingers.h"

namespace korvath {

/// The whole game from its boot scene, with the shipped content and a data folder of its own.
class WholeGameTest : public EngineTest {
public:
    /// Starts the program afresh, on the same data folder as before.
    void Launch();
    void LaunchToBattle();
    /// Starts the program afresh on a save made to those options, into the fight it leads to.
    void LaunchIntoFight(const DriveOptions& options);
    /// Presses through whatever windows are in the way.
    void ReachBattle();
    /// From the perch that a level starts on down to the plaza, wherever the jump ends.
    void JumpOffThePerch();
    /// Holds the keys that push the hero that way on the ground, as the camera looks now; a zero
    /// direction lets them all go.
    static void Push(Vec3 direction);
    void AwaitState(std::string_view state, float timeoutSeconds = 10.0f);
    /// Waits for the widget to come within reach, and taps it.
    void Tap(std::string_view widget);

    /// Through the damage chains, with a blow from the other side.
    void KillHero();
    /// Every wave, as it arrives.
    void KillAllEnemies();
    /// Takes the fight away at once, leaving the hero alone in the city.
    void ClearTheFight();

private:
    Hands _hands;
};

} // namespace korvath
