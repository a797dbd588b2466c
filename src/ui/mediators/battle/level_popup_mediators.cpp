/*
 * Runs the respawn popup and the pause popup of a level. Escape, polled in Tick, and the battle
 * screen's button, through TryOpen, both ask CanOpen before the navigator shows the pause. Enable
 * then stops time, and Back and Disable lift the stop. A flag kept from the level's events closes
 * the way to the pause once the level is complete, until the battle screen is asked to show again
 * or its stages change.
 */
#include "ui/mediators/battle/level_popup_mediators.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "levels/combo_meter_info_provider.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/enemy_controller.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/battle/battle_screen.h"
#include "ui/views/system/level_popups.h"
#include "ui/views/system/settings_popup.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/unit_factory.h"

namespace korvath {

void RespawnViewMediator::Initialize() {
    _viewModel = Attach<RespawnViewModel>(_factory);
}

void RespawnViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
}

void PauseViewMediator::Initialize() {
    _viewModel = Attach<PauseViewModel>(_factory);
    // Ticks from start-up and not from Enable, because Escape must also be heard while the popup
    // is hidden in order to open it.
    _ticking = Engine::Current().OnPhase(FramePhase::Tick, [this] { Tick(); });
    _viewModel->Back.AddListener(this, &PauseViewMediator::Back);
    _viewModel->BackToLobby.AddListener(this, &PauseViewMediator::BackToLobby);
    _viewModel->OpenSettings.AddListener(this, &PauseViewMediator::OpenSettings);

    _battleScreen = _factory.Build<BattleScreenViewModel>();
    _battleScreen->OpenPause.AddListener(this, &PauseViewMediator::TryOpen);
    _battleScreen->TryShow.AddListener(this, [this] { _isLevelOver = false; });
    _battleScreen->LevelStages.OnChanged().Add(this, [this] { _isLevelOver = false; });
    _levelEvents.LevelComplete().Add(this, [this] { _isLevelOver = true; });
}

void PauseViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _isShown = true;
    _viewModel->Show.Execute();
    _timeStop.Begin();
}

void PauseViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _isShown = false;
    _timeStop.End();
}

void PauseViewMediator::Tick() {
    // A window opened from the pause, such as the settings, answers Esc itself.
    const bool isOnTop = _isShown && _navigator.GetLastWindow() == _viewModel;
    // The press is taken last, once the pause can use it. Taken earlier, it would be lost to the
    // other windows that wait for Escape.
    if (!(isOnTop || CanOpen()) || !Engine::Get<Input>().TakePress(Key::Escape)) {
        return;
    }
    if (isOnTop) {
        Back();
    } else {
        _navigator.Show<PauseViewModel>();
    }
}

bool PauseViewMediator::CanOpen() const {
    const Handle<IUnit> player = _units.Player();
    const bool isFighting = player && !player->IsDyingOrDead() && !_isLevelOver;
    return isFighting && _navigator.GetLastWindow() == _battleScreen && Time::Scale() > 0.0f;
}

void PauseViewMediator::TryOpen() {
    if (CanOpen()) {
        _navigator.Show<PauseViewModel>();
    }
}

void PauseViewMediator::Back() {
    // Disable ends the stop as well, so End has to bear a second call.
    _timeStop.End();
    _navigator.Back();
}

void PauseViewMediator::BackToLobby() {
    // A copy of the list, so the loop holds even if deactivating an enemy changes the active set.
    const std::vector<Handle<EnemyController>> enemies = _enemies.ActiveEnemy().Items();
    for (const Handle<EnemyController>& enemy : enemies) {
        enemy->Unit().CombatManager().ActiveSkills().InterruptAll();
        enemy->Unit().SetIsActive(false);
    }
    _viewModel->Hide.Execute();
}

void PauseViewMediator::OpenSettings() {
    _navigator.Show<SettingsPopupViewModel>();
}

} // namespace korvath
