#pragma once

#include "engine/core/math.h"
#include "ui/mediators/view_mediator.h"
#include "utility/routines/coroutine_container.h"

#include <deque>

namespace korvath {

class IAttackPowerConfiguration;
class ICameraManager;
class IConfigProviderService;
class IDevelopmentSettings;
class IGameFeaturesConfiguration;
class IGameSettingsConfiguration;
class IInputManager;
class IUnit;
class IUnitFactory;
class SignalBus;
class Sprite;
struct InputPopupViewModel;
struct PlayerInputSettings;
struct SkillInputViewModel;
struct SkillLaunchResponseSignal;

/// The road by which touch reaches the game: the stick becomes direction signals, the pad turns the
/// camera, and each family of the hero's skills gets a button that shows whether it can be used.
///
/// The buttons are made anew at each showing, and whenever the hero or its skills are replaced.
class InputPopupViewMediator final : public IViewMediator, public INeedInitialize {
public:
    InputPopupViewMediator(IWindowModelsFactory& factory, IInputManager& input,
                           const PlayerInputSettings& inputSettings,
                           IConfigProviderService& configs, IAttackPowerConfiguration& attackPower,
                           IUnitFactory& units, ICameraManager& cameras,
                           IDevelopmentSettings& development, IGameFeaturesConfiguration& features,
                           IGameSettingsConfiguration& settings, SignalBus& signals)
        : _factory(factory), _input(input), _inputSettings(inputSettings), _configs(configs),
          _attackPower(attackPower), _units(units), _cameras(cameras), _development(development),
          _features(features), _settings(settings), _signals(signals) {}

    void Initialize() override;
    /// Throws when there is no hero.
    void Enable() override;
    void Disable() override;

private:
    struct SkillButton {
        std::shared_ptr<SkillInputViewModel> model;
        CoroutineContainer cooldown;
    };

    void Tick();
    void BindPlayer();
    void UnbindPlayer();
    void ConstructSkillButtons();
    void AddButton(const std::string& family, const Sprite& icon);
    SkillButton* FindButton(std::string_view action);
    /// Where a press of `action` answers: its own button or, for a zip that has none in this
    /// layout, the button that also zips, else the one that swings or leaps; for another action
    /// that no skill of the hero's has, the attack button.
    SkillButton* AnsweringButton(std::string_view action);
    void HandleResponse(const SkillLaunchResponseSignal& signal);
    void AttackPowerChanged(float attackPower);
    void SetDirection(Vec2 direction) const;
    void UpdateCameraRotation() const;

    IWindowModelsFactory& _factory;
    IInputManager& _input;
    const PlayerInputSettings& _inputSettings;
    IConfigProviderService& _configs;
    IAttackPowerConfiguration& _attackPower;
    IUnitFactory& _units;
    ICameraManager& _cameras;
    IDevelopmentSettings& _development;
    IGameFeaturesConfiguration& _features;
    IGameSettingsConfiguration& _settings;
    SignalBus& _signals;

    std::shared_ptr<InputPopupViewModel> _viewModel;
    Handle<IUnit> _player;
    bool _isActive = false;
    bool _skillsChanged = false;
    std::deque<SkillButton> _buttons;
    Subscription _stick;
    Subscription _steering;
    Subscriptions _playerSubscriptions;
    Subscription _ticking;
};

} // namespace korvath
