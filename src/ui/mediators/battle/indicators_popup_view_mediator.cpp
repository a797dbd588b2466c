/*
 * Drives the markers of the indicators popup from three sources: the mission, taken from a signal
 * or from the current level, the enemy alert signals, and the web position provider, which Tick
 * polls. MakeIndicator builds a view model from the configuration, and its id is what later
 * removes it. Signals are heard from Initialize on, but Tick does nothing while the popup is
 * disabled. The mission's marker is kept so that it can be replaced and its hero renewed; alerts
 * are handed over and not kept.
 */
#include "ui/mediators/battle/indicators_popup_view_mediator.h"

#include "engine/core/engine.h"
#include "engine/injection/signal_bus.h"
#include "engine/reflection/describe.h"
#include "levels/contracts/game_loop_signals.h"
#include "levels/generation/level.h"
#include "levels/spawning/spawn_point.h"
#include "movement/web_points/web_position_provider.h"
#include "ui/views/battle/indicators_popup.h"
#include "units/factory/unit_factory.h"
#include "units/unit.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

const IndicatorSettings& IndicatorsConfig::Get(IndicatorType type) const {
    // The reference that is returned points into the list, so it holds only as long as the list is
    // left unchanged.
    const auto found = std::ranges::find(IndicatorSettingsList, type, &IndicatorSettings::Type);
    if (found == IndicatorSettingsList.end()) {
        throw std::invalid_argument("There are no indicator settings for " + EnumName(type));
    }
    return *found;
}

void IndicatorsPopupViewMediator::Initialize() {
    _viewModel = Attach<IndicatorsPopupViewModel>(_factory);
    _ticking = Engine::Current().OnPhase(FramePhase::Tick, [this] { Tick(); });
    _listeners += _signals.Subscribe<MissionStartedSignal>(
        [this](const MissionStartedSignal& signal) { MissionStarted(*signal.Mission); });
    _listeners += _signals.Subscribe<ShowEnemyAlertSignal>(
        [this](const ShowEnemyAlertSignal& signal) { ShowEnemyAlert(signal); });
}

void IndicatorsPopupViewMediator::Enable() {
    _isActive = true;
    _viewModel->Show.Execute();
    // The mission may have started before the popup was enabled, and Disable drops its marker, so
    // the marker is made from the current level instead of waiting for a signal.
    MissionStarted(*_currentLevel.Current().Mission);
}

void IndicatorsPopupViewMediator::Disable() {
    _isActive = false;
    // Forgotten along with the popup's own indicators, so that the next mission does not ask for
    // the removal of a marker already cleared.
    _missionIndicator.reset();
    _viewModel->ClearAllIndicators.Execute();
}

void IndicatorsPopupViewMediator::Tick() {
    if (!_isActive) {
        return;
    }
    // A zip point on an enemy gets no marker. While hidden, the marker keeps its last position;
    // the new one is set before it is made visible, so it does not appear at the old place.
    const bool isVisible = _webPositions.HasZipPoint() && !_webPositions.IsEnemyZipPoint();
    if (isVisible) {
        _viewModel->WebIndicatorPosition.SetValueAndNotify(_webPositions.CurrentZipPoint());
    }
    _viewModel->IsWebIndicatorVisible.SetValue(isVisible);
    // A retry replaces the hero that the distance is measured from.
    if (_missionIndicator && _units.Player()) {
        _missionIndicator->PlayerTransform.SetValue(_units.Player()->Transform());
    }
}

void IndicatorsPopupViewMediator::MissionStarted(const Mission& mission) {
    if (_missionIndicator) {
        // The old marker has to go before the new one is added: two missions at the same point
        // have the same id.
        _viewModel->RemoveIndicator.Execute(_missionIndicator->Id.Value());
    }
    const Handle<ISpawnPoint> point = _spawnPoints.Get(mission.MissionPoint);
    // Any type other than Fight gets the boss look. A spawn point that is not found leaves the
    // marker without a target, but it is still added.
    _missionIndicator = MakeIndicator(
        mission.Type == MissionType::Fight ? IndicatorType::Fight : IndicatorType::BossFight,
        mission.MissionPoint.ToString(), point ? &point->Transform() : nullptr);
    _missionIndicator->ShowDistance.SetValue(true);
    _viewModel->AddIndicator.Execute(_missionIndicator);
}

void IndicatorsPopupViewMediator::ShowEnemyAlert(const ShowEnemyAlertSignal& signal) {
    const auto indicator = MakeIndicator(IndicatorType::EnemyAlert, signal.Name, signal.Target);
    // The listener outlives the signal, so it holds its own copy of the name, which is also the
    // marker's id.
    indicator->RemoveIndicator.AddListener(
        this, [this, id = signal.Name] { _viewModel->RemoveIndicator.Execute(id); });
    _viewModel->AddIndicator.Execute(indicator);
}

std::shared_ptr<IndicatorViewModel>
IndicatorsPopupViewMediator::MakeIndicator(IndicatorType type, const std::string& id,
                                           Handle<SceneObject> target) const {
    const IndicatorSettings& settings = _configs.Require<IndicatorsConfig>().Get(type);
    const auto indicator = std::make_shared<IndicatorViewModel>();
    indicator->Id.SetValue(id);
    indicator->Icon.SetValue(settings.Icon);
    indicator->Target.SetValue(target);
    indicator->ShowOffScreen.SetValue(true);
    indicator->ShowArrow.SetValue(settings.ShowArrow);
    indicator->Lifetime.SetValue(settings.Lifetime);
    indicator->MinIndicatorShowDistance.SetValue(settings.MinIndicatorShowDistance);
    indicator->Offset.SetValue(settings.Offset);
    indicator->PlayHighlightAnimation.SetValue(settings.PlayHighlightAnimation);
    indicator->HighlightColor.SetValue(settings.HighlightColor);
    // With no hero yet, PlayerTransform keeps its default; for the mission's marker Tick sets it
    // once there is one.
    if (const Handle<IUnit> player = _units.Player()) {
        indicator->PlayerTransform.SetValue(player->Transform());
    }
    return indicator;
}

KORVATH_ENUM(IndicatorType, Fight, BossFight, EnemyAlert);

// A field added to IndicatorSettings has to be listed here too, or reflection does not know of it.
KORVATH_DESCRIBE(IndicatorSettings) {
    type.Field("Type", &Self::Type)
        .Field("Icon", &Self::Icon)
        .Field("Offset", &Self::Offset)
        .Field("Lifetime", &Self::Lifetime)
        .Field("MinIndicatorShowDistance", &Self::MinIndicatorShowDistance)
        .Field("ShowArrow", &Self::ShowArrow)
        .Field("PlayHighlightAnimation", &Self::PlayHighlightAnimation)
        .Field("HighlightColor", &Self::HighlightColor);
}

KORVATH_DESCRIBE(IndicatorsConfig) {
    type.Field("IndicatorSettingsList", &Self::IndicatorSettingsList);
}

} // namespace korvath
