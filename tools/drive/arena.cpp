/*
 * Stages a fight in a level cleared of its own enemies. `PlayArena` has the bot reach a battle
 * first, since there must be a level to clear, then spawns a ring of enemies and switches on their
 * AI. While the bot plays, `KeepAlive` tops up the health of both sides, so that the fight can
 * last the whole time asked for.
 */
#include "arena.h"

#include "bot/bot.h"
#include "commands.h"
#include "driven_game.h"
#include "game_view.h"
#include "levels/enemies/enemy_controller.h"
#include "levels/game_factory.h"
#include "levels/pools/unit_pools.h"
#include "units/factory/unit_factory.h"
#include "units/factory/unit_preset.h"
#include "units/health/health_system.h"

namespace korvath {
namespace {

UnitPresets EnemyKinds() {
    return game_view::Resolve<IUnitsDatabase>().FindAll(
        [](const UnitPreset& preset) { return static_cast<bool>(preset.behaviour); });
}

} // namespace

void EmptyTheLevel(DrivenGame& game) {
    // The clearing is a routine, so the game has to be run until it ends.
    const RoutineHandle clearing = StartUnhosted(game_view::Resolve<IGameFactory>().ClearLevel());
    game.RunUntil([&clearing] { return !clearing.IsRunning(); }, 10.0f, "the level to be cleared");
}

UnitList SpawnRing(int count, float radius) {
    const UnitPresets kinds = EnemyKinds();
    UnitList enemies;
    for (int index = 0; index < count; ++index) {
        // Four enemies stand at 0, 90, 180 and 270 degrees.
        const Vec3 outwards =
            Euler({0.0f, 360.0f * float(index) / float(count), 0.0f}) * axis::Forward;
        const Vec3 position = game_view::MissionPosition() + outwards * radius;
        // With three kinds, the fourth enemy is of the first kind again.
        const Handle<IUnit> enemy = game_view::Resolve<IUnitFactory>().CreateUnit(
            *kinds.at(enemies.size() % kinds.size()), position, true);
        // Turned to face the marker before the rotation is read for the spawn position below.
        enemy->Transform().SetForward(-outwards);
        enemy->Transform().SetActive(true);
        enemy->Transform().Get<EnemyController>()->MoveToSpawnPosition(
            position, enemy->Transform().Rotation());
        enemies.push_back(enemy);
    }
    return enemies;
}

void KeepAlive(const UnitList& units) {
    constexpr int Plenty = 100000;
    for (const Handle<IUnit>& unit : units) {
        // Health is filled up again only once it is under half, 50000.
        if (unit->Health().CurrentHp() < Plenty / 2) {
            unit->Health().Init(Plenty);
        }
    }
}

void PlayArena(DrivenGame& game, int enemies, float seconds) {
    PlayerBot bot(game);
    bot.ReachBattle();
    EmptyTheLevel(game);
    UnitList everyone = SpawnRing(enemies, 7.0f);
    for (const Handle<IUnit>& enemy : everyone) {
        const Handle<EnemyController> mind = enemy->Transform().Get<EnemyController>();
        mind->SetEnableAI(true);
        mind->SetTactic(EnemyTactic::SearchingForTarget);
    }
    // Added after the loop above, which wants an `EnemyController` of each unit.
    everyone.push_back(game_view::Hero());
    game.RunFor(seconds, [&] {
        KeepAlive(everyone);
        bot.Play();
    });
}

} // namespace korvath
