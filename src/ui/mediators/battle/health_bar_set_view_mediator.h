#pragma once

#include "engine/injection/arguments.h"
#include "engine/injection/lifecycle.h"
#include "ui/mediators/view_mediator.h"

#include <vector>

namespace korvath {

class Camera;
class IActiveEnemyProvider;
class IConfigProviderService;
class IUnit;
class IUnitFactory;
struct HealthBarSetPopupViewModel;
struct HealthBarSettings;
struct HealthBarViewModel;

/// Keeps a health bar over every active enemy and, while the popup shows, over the hero, and warns
/// when the hero's health is low.
class HealthBarSetViewMediator final : public IViewMediator,
                                       public IInitializable,
                                       public ILateTickable {
public:
    HealthBarSetViewMediator(IWindowModelsFactory& factory, IActiveEnemyProvider& enemies,
                             Lazy<IUnitFactory> units, IConfigProviderService& configs)
        : _factory(factory), _enemies(enemies), _units(units), _configs(configs) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;
    void LateTick() override;

private:
    struct Bar {
        Handle<IUnit> unit;
        std::shared_ptr<HealthBarViewModel> model;
        Subscriptions subscriptions;
    };

    /// Puts every bar over its unit's head, with no easing.
    void PlaceAll() const;
    const HealthBarSettings& Settings() const;
    void FollowPlayer(Handle<IUnit> player);
    void AddUnit(IUnit& unit);
    void RemoveUnit(Handle<IUnit> unit);
    void SetDanger(float health) const;

    IWindowModelsFactory& _factory;
    IActiveEnemyProvider& _enemies;
    Lazy<IUnitFactory> _units; ///< This is made before the saved game exists.
    IConfigProviderService& _configs;

    std::shared_ptr<HealthBarSetPopupViewModel> _viewModel;
    Handle<IUnit> _player;
    std::vector<Bar> _bars;
    Subscriptions _enemyListeners;
    Subscription _playerWatch;
    Subscription _dangerWatch;
    Subscription _drawingStarts;
};

} // namespace korvath
