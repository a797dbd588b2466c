#pragma once

#include "ui/mediators/view_mediator.h"

namespace korvath {

class IActiveEnemyProvider;
class IComboMeterInfoProvider;
class IUINavigator;
class IUnitFactory;
struct BattleScreenViewModel;
struct PauseViewModel;
struct RespawnViewModel;

/// Only shows the respawn popup; the game flow answers its buttons.
class RespawnViewMediator final : public ViewNavigationTrackingMediator, public INeedInitialize {
public:
    RespawnViewMediator(IWindowModelsFactory& factory, IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory) {}

    void Initialize() override;
    void Enable() override;

private:
    IWindowModelsFactory& _factory;
    std::shared_ptr<RespawnViewModel> _viewModel;
};

/// Stops the game while the pause popup shows.
///
/// Escape or the battle screen's button opens it, but only in a fight that is still being fought,
/// and never over another window that stops time. Escape also closes it.
class PauseViewMediator final : public ViewNavigationTrackingMediator, public INeedInitialize {
public:
    PauseViewMediator(IWindowModelsFactory& factory, IUINavigator& navigator,
                      IActiveEnemyProvider& enemies, IUnitFactory& units,
                      IComboMeterInfoProvider& levelEvents,
                      IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _navigator(navigator),
          _enemies(enemies), _units(units), _levelEvents(levelEvents) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    void Tick();
    bool CanOpen() const;
    void TryOpen();
    void Back();
    void BackToLobby();
    void OpenSettings();

    IWindowModelsFactory& _factory;
    IUINavigator& _navigator;
    IActiveEnemyProvider& _enemies;
    IUnitFactory& _units;
    IComboMeterInfoProvider& _levelEvents;

    std::shared_ptr<PauseViewModel> _viewModel;
    std::shared_ptr<BattleScreenViewModel> _battleScreen;
    TimeStop _timeStop;
    bool _isShown = false;
    bool _isLevelOver = false;
    Subscription _ticking;
};

} // namespace korvath
