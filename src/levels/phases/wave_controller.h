#pragma once

#include "levels/phases/wave_config.h"
#include "levels/spawning/spawn_schemes.h"
#include "utility/routines/coroutine_container.h"

#include <deque>

namespace korvath {

class EnemyController;
class ISpawnPoint;
class ISpawnPointsProvider;
class IUnit;
class IUnitFactory;

/// Owns the enemies of one wave. They are all made, hidden, when the level is prepared, so that
/// nothing is built during the fight.
class WaveController final : public Tracked {
public:
    WaveController(WaveConfig config, IUnitFactory& factory,
                   ISpawnPointsProvider& spawnPointsProvider, IAvailableUnits& availableUnits);

    /// Does nothing when the units exist already.
    Routine Prepare(const Mission& mission, const LevelScheme& scheme);
    /// Starts every unit's delay.
    void Enter();
    /// Takes two frames for each unit.
    Routine Clear();

    int MaxHealth() const;
    const ReactiveProperty<int>& CurrentHealth() const { return _currentHealth; }
    bool IsDangerZone() const { return _config.IsDangerZone; }
    float StartNextWaveCondition() const { return _config.SpawnNextCondition; }
    bool IsPrepared() const { return _isPrepared; }

private:
    struct Member {
        const WaveUnitConfig* entry = nullptr;
        Handle<IUnit> unit;
        Handle<EnemyController> controller;
        CoroutineContainer spawnRoutine;
    };

    void CreateUnit(const WaveUnitConfig& entry, const Mission& mission, const LevelScheme& scheme);
    bool IsPlacedInAdvance(const Member& member) const;
    SpawnPlace TakeNextPlace();
    void PlaceInAdvance(Member& member);
    void Spawn(Member& member);
    void WatchHealth(Handle<IUnit> unit);
    void HurryWaitingUnit();

    WaveConfig _config;
    IUnitFactory& _factory;
    ISpawnPointsProvider& _spawnPointsProvider;
    TrueRandomPool _unitsPool;
    Handle<ISpawnPoint> _spawnPoint;
    const ISpawnScheme* _spawnScheme = nullptr;
    int _unitsAmountInPoint = 0;
    bool _isPrepared = false;
    ReactiveProperty<int> _currentHealth;
    std::deque<Member> _enemies;
    Subscriptions _disposables;
};

/// Ends the unit's skills and reactions, whose routines would otherwise outlive it. Call it before
/// deactivating or destroying a unit that may be fighting.
void InterruptEverything(IUnit& unit);

} // namespace korvath
