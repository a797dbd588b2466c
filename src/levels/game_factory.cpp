/*
 * Turns the current level's scheme into a running loop of phases and puts the hero's unit into it.
 * SetPlayer is the usual way in: on request it resets, clears and prepares the level, then swaps
 * the hero. StartLevel comes after it, since it activates the unit that the swap left in
 * `_player`. The routines suspend across frames, so callers must await them in order.
 */
#include "levels/game_factory.h"

#include "engine/scene/world.h"
#include "levels/enemies/brain/brain_config.h"
#include "levels/phases/phase_factory.h"
#include "levels/phases/wave_controller.h"
#include "levels/spawning/spawn_point.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/core/assert_utils.h"
#include "movement/web_points/web_position_provider.h"
#include "units/factory/unit_factory.h"
#include "units/unit.h"

namespace korvath {

// `_brainConfig` starts at the base config because BrainConfig() dereferences it, even before the
// first PrepareLevel.
GameFactory::GameFactory(ICurrentLevelService& currentLevelService, IPhaseFactory& phaseFactory,
                         IUnitFactory& unitFactory, ICharactersProvider& charactersProvider,
                         const IBrainConfig& baseBrainConfig, ISpawnPointsProvider& spawnPoints,
                         IWebPositionProvider& webPositions)
    : _currentLevelService(currentLevelService), _phaseFactory(phaseFactory),
      _unitFactory(unitFactory), _charactersProvider(charactersProvider),
      _baseBrainConfig(baseBrainConfig), _spawnPoints(spawnPoints), _webPositions(webPositions),
      _brainConfig(&baseBrainConfig) {}

Routine GameFactory::PrepareLevel() {
    const korvath::Level level = _currentLevelService.Current();
    std::vector<Owned<IPhase>> phases;
    for (const std::shared_ptr<IPhaseConfig>& config : level.Scheme->Phases) {
        // A null config, or one for which the factory builds nothing, is skipped: three configs
        // with one null give at most two phases, in scheme order.
        if (Owned<IPhase> phase = config ? _phaseFactory.Build(*config) : nullptr) {
            phases.push_back(std::move(phase));
        }
    }
    _level = std::make_unique<LevelLoop>(std::move(phases), level);
    _brainConfig = level.Scheme->BrainConfig ? level.Scheme->BrainConfig.Get() : &_baseBrainConfig;
    co_await _level->Prepare();
}

void GameFactory::StartLevel() {
    if (_level) {
        _level->Play();
    }
    const Handle<ISpawnPoint> fight =
        _spawnPoints.Get(_currentLevelService.Current().Mission->MissionPoint);
    // Without a spawn point for the mission the goal is emptied, so none lingers from an earlier
    // level.
    _webPositions.SetSwingGoal(fight ? std::optional(fight->Position()) : std::nullopt);
    _player->SetIsActive(true);
}

Routine GameFactory::ClearLevel() {
    _webPositions.SetSwingGoal(std::nullopt);
    if (_level) {
        // The cleared loop stays in `_level`, and Level() still returns it, until PrepareLevel
        // replaces it.
        co_await _level->Clear();
    } else {
        co_await NextFrame();
    }
}

Routine GameFactory::SetPlayer(CharacterId unit, bool regenerateLevel) {
    _isPlayerReady = false;
    if (regenerateLevel) {
        // The reset must precede PrepareLevel, which reads Current(); ClearLevel works on the loop
        // already held.
        _currentLevelService.Reset();
        co_await ClearLevel();
        co_await PrepareLevel();
    }
    // The hero who leaves stays in the picture until the next stands in his place, or a frame
    // would go by with no hero at all.
    const Handle<IUnit> leaving = _player;
    if (leaving) {
        InterruptEverything(*leaving);
    }
    co_await SpawnPLayer(unit);
    if (leaving) {
        leaving->Transform().SetActive(false);
        leaving->Transform().Destroy();
    }
    _isPlayerReady = true;
}

Routine GameFactory::SpawnPLayer(CharacterId unit) {
    const CharacterInfo character = _charactersProvider.GetInfo(unit);
    AssertUtils::NotNull(character, "character");
    const SceneObject& point = World::Current().FindFirst<PlayerSpawnPoint>()->Get(
        _currentLevelService.Current().Scheme->PlayerSpawnPoint);
    // Copied before the wait, so the point itself is not touched after the frame has passed.
    const Vec3 position = point.Position();
    const Quat rotation = point.Rotation();
    co_await NextFrame();
    _player = _unitFactory.CreateUnit(character->Preset(), position, false);
    _player->Transform().SetRotation(rotation);
    _player->Transform().SetActive(true);
}

} // namespace korvath
