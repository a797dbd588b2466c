#pragma once

namespace korvath {

/// What an enemy is about. Its behaviour tree moves it from one to the next.
enum class EnemyTactic {
    Spawning,      ///< Arriving, and not to be hit. Every enemy starts so.
    Wait,          ///< Recovering from its turn.
    ReadyToAttack, ///< The only tactic in which it is given an attack token.
    Attack,
    SearchingForTarget, ///< Relaxed: it has not noticed the hero.
    TargetFound,
    TargetLost,
    LookAround,
    BackToSpawnPoint,
};

} // namespace korvath
