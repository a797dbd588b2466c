/*
 * Keeps one bar per unit, tying the unit to a view model and to the subscriptions that fill it.
 * Enemies are added and removed from Initialize on, whether or not the popup shows; the hero is
 * followed between Enable and Disable, through a watch on the unit factory. LateTick refreshes
 * heads and cover while the popup shows and the frame is drawn. _playerWatch doubles as the sign
 * that the popup is showing.
 */
#include "ui/mediators/battle/health_bar_set_view_mediator.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/reactive/watch.h"
#include "engine/render/camera.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/enemy_controller.h"
#include "ui/views/battle/health_bar.h"
#include "ui/views/battle/health_bar_set_popup.h"
#include "units/contracts/unit_animator.h"
#include "units/factory/unit_factory.h"
#include "units/unit_state/unit_state.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

/// Leaves the position as it is for a unit without a head.
void FindHead(const IUnit& unit, HealthBarViewModel& model) {
    if (const Handle<SceneObject> head = unit.Animator().GetBone(HumanoidBone::Head)) {
        model.HeadPosition.SetValue(head->Position());
    }
}

/// Whether a wall, roof or ledge stands between the lens and the enemy's head. The hero's own bar
/// always shows.
void LookForCover(const IUnit& unit, HealthBarViewModel& model, const Camera& camera,
                  LayerMask blockers) {
    // The team is tested first, so no line is cast for the hero. The line ends at the stored head
    // position, so that has to be brought up to date before this is called. Triggers do not count
    // as cover.
    const bool isBehindCover =
        unit.Team() != UnitType::Player &&
        Physics::Linecast(camera.Object().Position(), model.HeadPosition.Value(),
                          {blockers, Triggers::Ignore})
            .has_value();
    model.IsBehindCover.SetValue(isBehindCover);
}

void PlaceAtOnce(const IUnit& unit, HealthBarViewModel& model) {
    FindHead(unit, model);
    model.Init.Execute(model.HeadPosition.Value(), Camera::Main());
}

} // namespace

void HealthBarSetViewMediator::Initialize() {
    _viewModel = Attach<HealthBarSetPopupViewModel>(_factory);
    _enemyListeners += _enemies.ActiveEnemy().SubscribeToAdd(
        [this](Handle<EnemyController> enemy) { AddUnit(enemy->Unit()); });
    // The controller may already be gone when its removal is reported. RemoveUnit then gets null
    // and still clears the bars of destroyed units.
    _enemyListeners += _enemies.ActiveEnemy().SubscribeToRemove(
        [this](Handle<EnemyController> enemy) { RemoveUnit(enemy ? enemy->FindUnit() : nullptr); });
    // While nobody saw them the bars stayed where they were; they jump to their heads, and hide
    // or show, before the first picture.
    _drawingStarts = Engine::Current().OnDrawingStarts().Subscribe([this] {
        if (_playerWatch) {
            // Null matches no living unit, so this only sweeps out bars whose unit is gone, before
            // the steps below dereference the rest.
            RemoveUnit(nullptr);
            PlaceAll();
            if (const Handle<Camera> camera = Camera::Main()) {
                for (const Bar& bar : _bars) {
                    LookForCover(*bar.unit, *bar.model, *camera, Settings().sightBlockers);
                    bar.model->UpdatePosition.Execute(camera);
                }
            }
        }
    });
}

void HealthBarSetViewMediator::Enable() {
    _viewModel->Show.Execute();
    _playerWatch = WatchValue(
        *this, [this] { return _units->Player(); },
        [this](Handle<IUnit> player) { FollowPlayer(player); });
    // LateTick does not move bars while the popup is disabled, so those of the enemies may be far
    // from their heads by now.
    PlaceAll();
}

void HealthBarSetViewMediator::Disable() {
    // The watch goes first, so that it cannot bring the hero back once his bar is removed. The
    // enemies' bars stay and go on being kept.
    _playerWatch.Reset();
    FollowPlayer(nullptr);
}

void HealthBarSetViewMediator::LateTick() {
    // Sweeping comes before the early return, so the bars of destroyed units go even while the
    // popup is hidden, and the loop below can count on each unit being there.
    RemoveUnit(nullptr);
    const Handle<Camera> camera = Camera::Main();
    // Reading a bone poses its figure, which is not worth doing for bars that nobody sees.
    if (!_playerWatch || !camera || !Engine::Current().IsDrawn()) {
        return;
    }
    const LayerMask blockers = Settings().sightBlockers;
    for (const Bar& bar : _bars) {
        // The order matters: the cover test aims at the head position that has just been stored,
        // and the bar moves once both are known.
        FindHead(*bar.unit, *bar.model);
        LookForCover(*bar.unit, *bar.model, *camera, blockers);
        bar.model->UpdatePosition.Execute(camera);
    }
}

void HealthBarSetViewMediator::PlaceAll() const {
    for (const Bar& bar : _bars) {
        PlaceAtOnce(*bar.unit, *bar.model);
    }
}

const HealthBarSettings& HealthBarSetViewMediator::Settings() const {
    return _configs.Require<HealthBarSettings>();
}

void HealthBarSetViewMediator::FollowPlayer(Handle<IUnit> player) {
    // The new hero is stored and the former one handed back in one step, so the old bar goes
    // before the next is made.
    RemoveUnit(std::exchange(_player, player));
    _dangerWatch.Reset();
    if (player) {
        AddUnit(*player);
        // The callback reads _player, which is why this watch is dropped whenever the hero
        // changes.
        _dangerWatch = player->State().Health().Subscribe(
            [this](int) { SetDanger(_player->State().HealthNormalized()); });
    }
}

void HealthBarSetViewMediator::AddUnit(IUnit& unit) {
    // A unit that is added again gets a fresh bar in place of its old one, not a second.
    RemoveUnit(unit);
    const auto model = std::make_shared<HealthBarViewModel>();
    Subscriptions subscriptions;
    // One handler serves both health and its limit, because a new limit changes the share that is
    // shown even when health stays the same.
    const auto showHealth = [model, &state = unit.State()](int) {
        model->Health.SetValue(state.HealthNormalized());
    };
    subscriptions += unit.State().Health().Subscribe(showHealth);
    subscriptions += unit.State().HealthLimit().SubscribeToChanges(showHealth);
    subscriptions += unit.Animator().Invisible().Subscribe(
        [model](bool invisible) { model->IsInvisible.SetValue(invisible); });
    // For a unit with no EnemyController among its children, HasAttackToken keeps the model's
    // default.
    if (const Handle<EnemyController> enemy = unit.Transform().GetInChildren<EnemyController>()) {
        subscriptions += enemy->Bot().HasToken().Subscribe(
            [model](bool hasToken) { model->HasAttackToken.SetValue(hasToken); });
    }
    // The model is given the address of the settings, so they have to outlive the bar.
    model->Configuration.SetValue(unit.Team() == UnitType::Player ? &Settings().player
                                                                  : &Settings().enemy);
    _bars.push_back({unit, model, std::move(subscriptions)});
    _viewModel->Units.Add(model);
    PlaceAtOnce(unit, *model);
}

void HealthBarSetViewMediator::RemoveUnit(Handle<IUnit> unit) {
    // The bars of units that have been destroyed go with it.
    std::erase_if(_bars, [&](const Bar& bar) {
        const bool goes = !bar.unit || bar.unit == unit;
        // The popup's list is cut in the same pass, which keeps Units and _bars holding the same
        // models.
        if (goes) {
            _viewModel->Units.Remove(bar.model);
        }
        return goes;
    });
}

// The warning compares what the bar's pattern gives, not the health itself. If the pattern turns
// 0.4 into 0.25 and the condition is 0.25, danger is on, since equal counts as low.
void HealthBarSetViewMediator::SetDanger(float health) const {
    const HealthBarConfiguration& look = Settings().player;
    _viewModel->IsDanger.SetValue(look.healthPattern.Evaluate(health) <=
                                  look.LowHealthAnimation.HealthCondition);
}

} // namespace korvath
