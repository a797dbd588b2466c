/*
 * Holds the settings for each kind of battle marker and the mediator that puts the markers on the
 * popup. The mediator looks the settings up by type and copies them, field by field, into a view
 * model for the popup. Initialize has to come before Enable and Disable, which use the view model
 * without a check.
 */
#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "ui/mediators/view_mediator.h"

#include <vector>

namespace korvath {

class IConfigProviderService;
class ICurrentLevelService;
class ISpawnPointsProvider;
class IUnitFactory;
class IWebPositionProvider;
class SceneObject;
class SignalBus;
struct IndicatorViewModel;
struct IndicatorsPopupViewModel;
struct Mission;
struct ShowEnemyAlertSignal;

enum class IndicatorType { Fight, BossFight, EnemyAlert };

// Entries may stand in any order, since they are found by Type. One whose Type is left unset
// counts as Fight.
struct IndicatorSettings {
    IndicatorType Type = IndicatorType::Fight;
    Sprite Icon;
    Vec2 Offset{0.0f};     ///< Metres.
    float Lifetime = 0.0f; ///< Seconds; only alerts end by it. 0 is for ever.
    float MinIndicatorShowDistance = 0.0f;
    bool ShowArrow = false;
    bool PlayHighlightAnimation = false;
    Color HighlightColor;
};

struct IndicatorsConfig {
    std::vector<IndicatorSettings> IndicatorSettingsList;

    /// The first of that type. Throws when there is none.
    const IndicatorSettings& Get(IndicatorType type) const;
};

/// Marks the place of the fight, enemies that have just noticed the hero, and the present zip
/// point.
class IndicatorsPopupViewMediator final : public IViewMediator, public INeedInitialize {
public:
    IndicatorsPopupViewMediator(IUnitFactory& units, IWindowModelsFactory& factory,
                                IWebPositionProvider& webPositions, SignalBus& signals,
                                ICurrentLevelService& currentLevel,
                                ISpawnPointsProvider& spawnPoints, IConfigProviderService& configs)
        : _units(units), _factory(factory), _webPositions(webPositions), _signals(signals),
          _currentLevel(currentLevel), _spawnPoints(spawnPoints), _configs(configs) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    void Tick();
    void MissionStarted(const Mission& mission);
    void ShowEnemyAlert(const ShowEnemyAlertSignal& signal);
    // Throws when the configuration has no settings for the type. The result is not yet on the
    // popup; the caller adds it.
    std::shared_ptr<IndicatorViewModel> MakeIndicator(IndicatorType type, const std::string& id,
                                                      Handle<SceneObject> target) const;

    IUnitFactory& _units;
    IWindowModelsFactory& _factory;
    IWebPositionProvider& _webPositions;
    SignalBus& _signals;
    ICurrentLevelService& _currentLevel;
    ISpawnPointsProvider& _spawnPoints;
    IConfigProviderService& _configs;

    std::shared_ptr<IndicatorsPopupViewModel> _viewModel;
    // Null while no mission is marked; otherwise shared with the popup, so changes made here reach
    // the marker.
    std::shared_ptr<IndicatorViewModel> _missionIndicator;
    // Tick stays registered while the popup is disabled and returns early by this flag.
    bool _isActive = false;
    // Declared after the view models and so destroyed before them.
    Subscriptions _listeners;
    Subscription _ticking;
};

} // namespace korvath
