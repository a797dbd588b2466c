/*
 * Holds the steps from which the game states put together the start of a level. The level and the
 * hero come first, through RebuildLevelAndPlayer; ConfigureBrain, LandPlayer and
 * RefreshPlayerSkills rely on them, and StartFight comes last. The hero is fetched from the game
 * factory in each step, because a rebuild or a change of character replaces his unit.
 */
#include "game_flow/steps/level_starter.h"

#include "game_flow/game_signal_bus.h"
#include "game_flow/steps/game_music.h"
#include "levels/enemies/brain/bots_brain.h"
#include "levels/game_factory.h"
#include "metagame/contracts/characters_provider.h"
#include "presentation/animator/unit_animator_utility.h"
#include "presentation/cameras/camera_manager.h"
#include "services/analytics/analytics.h"
#include "units/contracts/unit_animator.h"
#include "units/factory/unit_factory.h"
#include "units/factory/unit_preset.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"

namespace korvath {

Routine LevelStarter::RebuildLevelAndPlayer() {
    return _gameFactory.SetPlayer(_characters.SelectedCharacter()->Id(), true);
}

Routine LevelStarter::BringInSelectedCharacter() {
    const CharacterInfo selected = _characters.SelectedCharacter();
    const Handle<IUnit> hero = _gameFactory.Player();
    // Presets are compared by address, so the hero is left alone only when he was made from the
    // very preset that the selected character refers to.
    if (!selected || !hero || hero->Stats().Preset() == &selected->Preset()) {
        co_return;
    }
    // Place and heading are read before the swap, while the old unit is still the current one;
    // afterwards the new unit is fetched and given both.
    const Vec3 place = hero->Position();
    const Quat facing = hero->Transform().Rotation();
    co_await _gameFactory.SetPlayer(selected->Id(), false);
    SceneObject& body = _gameFactory.Player()->Transform();
    body.SetPosition(place);
    body.SetRotation(facing);
}

Routine LevelStarter::LandPlayer(float seconds) {
    const Handle<IUnit> player = _gameFactory.Player();
    // The game camera would otherwise keep the heading of the last try, or its first heading in a
    // new game, and the perched hero, who turns with it, would leap away from the fight.
    if (const Handle<IThirdPersonCamera> camera = _cameras.GetCamera(CameraType::Game)) {
        const Vec3 facing = Horizontal(player->Transform().Forward());
        // The first angle is the turn about the vertical from the world's forward axis, so a hero
        // who faces along that axis gives 0. The second keeps the value the camera had.
        camera->SetAxisRotations(
            {SignedAngle(axis::Forward, facing, axis::Up), camera->AxisRotations().y});
    }
    co_await Seconds(seconds);
    // Both waits must end. With 0.5 seconds asked for, a hero who lands after 0.2 is shown at
    // about 0.5, and one who lands after 0.8 at about 0.8.
    co_await Until([player] { return player->State().IsOnGround(); });
    _cameras.SetCamera(CameraType::Game);
    player->Animator().SetTrigger(UnitAnimatorUtility::IdleStyleTrigger,
                                  player->Stats().Preset()->idleRespawn);
}

void LevelStarter::RefreshPlayerSkills() {
    IUnit& player = *_gameFactory.Player();
    const UnitPreset& preset = *player.Stats().Preset();
    // Works on the existing unit, so skills can change without the hero being made again.
    _unitFactory.InitUnitSkillsManagers(preset, player);
    player.Initialize(preset);
}

void LevelStarter::ConfigureBrain() {
    // The reset comes first, so that the configuration goes to the brain that is current after it.
    _brain.Reset();
    _brain.Current().SetConfiguration(_gameFactory.BrainConfig());
}

void LevelStarter::StartFight() {
    _gameFactory.StartLevel();
    IBotsBrain& brain = _brain.Current();
    // The brain is paused while its targets change and set going once the new hero is declared;
    // the signal follows when all is in motion.
    brain.SetPlay(false);
    brain.DeclareTargets({_gameFactory.Player()});
    brain.SetPlay(true);
    _signals.Fire(GameLoopSetStateSignal{BattleLoopState::Started});
}

void LevelStarter::StartFightWithMusic() {
    StartFight();
    _music.BeginBattle();
    Analytics::FpsTrack("StartLevel");
}

} // namespace korvath
