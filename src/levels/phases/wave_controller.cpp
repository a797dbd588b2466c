/*
 * Creates the units of one wave, brings them into the fight and takes them down again. Prepare
 * makes them inactive at the mission's point, places some in advance and starts watching their
 * health. Enter starts a delayed spawn for each, and a death can bring a waiting unit in early.
 * The watchers publish the wave's summed health. Clear stops watchers and timers before it touches
 * the units, then lets the wave be prepared anew.
 */
#include "levels/phases/wave_controller.h"

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/reactive/watch.h"
#include "levels/enemies/enemy_controller.h"
#include "levels/generation/level.h"
#include "levels/spawning/spawn_point.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/weapons_manager.h"
#include "units/factory/unit_factory.h"
#include "units/factory/unit_preset.h"
#include "units/unit_state/unit_state.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

/// How far round a mission's point the navigation mesh is baked before the fight.
constexpr float FightRadius = 30.0f;

// A unit whose object is gone counts as 0, which keeps the sums valid while a scene is unloading.
int HealthOf(Handle<IUnit> unit) {
    return unit ? unit->State().Health().Value() : 0;
}

} // namespace

void InterruptEverything(IUnit& unit) {
    unit.CombatManager().ActiveSkills().InterruptAll();
    unit.CombatManager().ReactionManager().InterruptAll();
}

WaveController::WaveController(WaveConfig config, IUnitFactory& factory,
                               ISpawnPointsProvider& spawnPointsProvider,
                               IAvailableUnits& availableUnits)
    : _config(std::move(config)), _factory(factory), _spawnPointsProvider(spawnPointsProvider),
      _unitsPool(availableUnits) {}

int WaveController::MaxHealth() const {
    int sum = 0;
    for (const Member& member : _enemies) {
        sum += member.unit ? member.unit->State().HealthLimit().Value() : 0;
    }
    return sum;
}

Routine WaveController::Prepare(const Mission& mission, const LevelScheme& scheme) {
    if (_isPrepared) {
        co_return;
    }
    // Prepare is called again when play reaches the phase; the flag keeps that call from creating
    // the units twice, until Clear lowers it.
    _isPrepared = true;
    for (const std::optional<WaveUnitConfig>& entry : _config.Units) {
        if (entry) {
            CreateUnit(*entry, mission, scheme);
        }
    }
    // Watching starts once the list is full, so every sum covers the whole wave.
    for (const Member& member : _enemies) {
        WatchHealth(member.unit);
    }
    if (_spawnPoint) {
        NavMesh::Current().Prepare(_spawnPoint->Position(), FightRadius);
    }
}

void WaveController::CreateUnit(const WaveUnitConfig& entry, const Mission& mission,
                                const LevelScheme& scheme) {
    _spawnPoint = _spawnPointsProvider.Get(mission.MissionPoint);
    if (!_spawnPoint) {
        return;
    }
    _spawnScheme = scheme.SpawnScheme.Get();
    if (!_spawnScheme) {
        Log::Error("Spawn scheme is empty!");
        return;
    }
    _spawnPoint->VisualizeScheme(*_spawnScheme);

    const UnitPreset& preset = entry.preset ? *entry.preset : _unitsPool.GetNext(entry.RandomType);
    const Handle<IUnit> unit = _factory.CreateUnit(preset, _spawnPoint->Position(), true);
    // Being inactive is also what marks a unit as still waiting for HurryWaitingUnit.
    unit->Transform().SetActive(false);

    // The spawn routine below captures this reference, so the elements of _enemies must stay where
    // they are as the list grows. The entry pointer likewise relies on the configuration's units
    // staying put.
    Member& member = _enemies.emplace_back();
    member.entry = &entry;
    member.unit = unit;
    member.controller = unit->Transform().Get<EnemyController>();
    if (IsPlacedInAdvance(member)) {
        PlaceInAdvance(member);
    }
    member.spawnRoutine.Add(
        CoroutineExtention::WaitAndStart(entry.spawnDelay, [this, &member] { Spawn(member); }));
}

bool WaveController::IsPlacedInAdvance(const Member& member) const {
    // In one wave, units with a delay of 0 are placed in advance while one with 0.5 still spawns
    // later.
    return _config.InstantSpawnOnPoints && member.entry->spawnDelay == 0.0f;
}

SpawnPlace WaveController::TakeNextPlace() {
    // Places are numbered in the order they are taken, but the total counts empty entries too:
    // three units among four entries take places 0, 1 and 2 of 4.
    return _spawnScheme->GetSpawnPosition(_spawnPoint->Position(), _spawnPoint->Rotation(),
                                          _unitsAmountInPoint++,
                                          static_cast<int>(_config.Units.size()), true);
}

void WaveController::PlaceInAdvance(Member& member) {
    const SpawnPlace place = TakeNextPlace();
    member.controller->MoveToSpawnPosition(place.position, place.rotation);
    member.controller->SetEnableAI(false);
    member.unit->Transform().SetPositionAndRotation(place.position, place.rotation);
    member.unit->Transform().SetActive(true);
}

void WaveController::Spawn(Member& member) {
    // One that was placed in advance can be killed before its wave starts.
    if (!member.unit || member.unit->IsDyingOrDead()) {
        return;
    }
    // This unit already has its place, so only its AI is woken; taking another would use up a
    // number.
    if (IsPlacedInAdvance(member)) {
        member.controller->SetEnableAI(true);
        member.controller->SetTactic(EnemyTactic::SearchingForTarget);
        return;
    }
    const SpawnPlace place = TakeNextPlace();
    member.unit->Transform().SetPosition(place.position);
    member.unit->Transform().SetActive(true);
    member.controller->MoveToSpawnPosition(place.position, place.rotation);
    member.controller->SetEnableAI(true);
    member.controller->SetTactic(EnemyTactic::Spawning);
}

void WaveController::Enter() {
    for (Member& member : _enemies) {
        member.spawnRoutine.TryStart();
    }
}

void WaveController::WatchHealth(Handle<IUnit> unit) {
    const auto onChanged = [this, unit](int health) {
        // With units at 100 and 60, the death of the first gives a sum of 60. A waiting unit is
        // hurried before that sum is published.
        int sum = 0;
        for (const Member& member : _enemies) {
            sum += HealthOf(member.unit);
        }
        if (unit && health == 0) {
            HurryWaitingUnit();
        }
        // Units that went with their scene were not beaten.
        if (unit) {
            _currentHealth.SetValue(sum);
        }
    };
    _disposables += WatchValue(*this, [unit] { return HealthOf(unit); }, onChanged);
}

void WaveController::HurryWaitingUnit() {
    for (Member& member : _enemies) {
        const bool isWaiting = member.unit && !member.unit->Has(attr::Dead) &&
                               !member.unit->Transform().IsActiveSelf();
        if (isWaiting && member.entry->interruptDelay) {
            // Left running, the delay would spawn the unit a second time and take another place.
            member.spawnRoutine.Stop();
            Spawn(member);
            // One death brings in at most one unit, the first in the list that allows it.
            return;
        }
    }
}

Routine WaveController::Clear() {
    _unitsAmountInPoint = 0;
    // The watchers go first, so that taking units down is not read as deaths and hurries nobody
    // in. Stopping the timers keeps units from spawning during the waits below.
    _disposables.Clear();
    for (Member& member : _enemies) {
        member.spawnRoutine.Stop();
    }
    // By index: a second Clear may empty the list while this one waits.
    for (std::size_t count = _enemies.size(); count > 0 && count <= _enemies.size(); --count) {
        if (const Member& member = _enemies[count - 1]; member.unit) {
            member.controller->SetEnableAI(false);
            InterruptEverything(*member.unit);
            member.unit->Transform().SetActive(false);
            co_await NextFrame();
        }
    }
    // Units are destroyed only after all have been switched off. Size and handle are read afresh
    // after each wait, since either may have changed.
    for (std::size_t index = 0; index < _enemies.size(); ++index) {
        if (const Handle<IUnit> unit = _enemies[index].unit) {
            unit->Weapons().CleanDroppedWeapon();
            unit->Body().Destroy();
            co_await NextFrame();
        }
    }
    _enemies.clear();
    _isPrepared = false;
}

} // namespace korvath
