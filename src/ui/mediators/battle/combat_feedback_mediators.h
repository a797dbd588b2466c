#pragma once

#include "ui/mediators/view_mediator.h"

namespace korvath {

class ICombatMessagesReceiver;
class IComboMeterInfoProvider;
class IConfigProviderService;
class IGameFeaturesConfiguration;
struct CombatMessageData;
struct CombatMessagesViewModel;
struct ComboMeterPopupViewModel;

/// While its popup shows, turns every combat message into a label that floats from the unit.
class CombatMessagesViewMediator final : public IViewMediator, public INeedInitialize {
public:
    CombatMessagesViewMediator(IWindowModelsFactory& factory, ICombatMessagesReceiver& receiver,
                               IConfigProviderService& configs,
                               IGameFeaturesConfiguration& features)
        : _factory(factory), _receiver(receiver), _configs(configs), _features(features) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override { _listening.Reset(); }

private:
    void HandleMessage(const CombatMessageData& data) const;

    IWindowModelsFactory& _factory;
    ICombatMessagesReceiver& _receiver;
    IConfigProviderService& _configs;
    IGameFeaturesConfiguration& _features;
    std::shared_ptr<CombatMessagesViewModel> _viewModel;
    Subscription _listening;
};

/// While its popup shows, passes hits, wounds and the end of the level on to the combo meter.
class ComboMeterPopupViewMediator final : public IViewMediator, public INeedInitialize {
public:
    ComboMeterPopupViewMediator(IWindowModelsFactory& factory, IComboMeterInfoProvider& hub,
                                IGameFeaturesConfiguration& features)
        : _factory(factory), _hub(hub), _features(features) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override { _listening.Clear(); }

private:
    IWindowModelsFactory& _factory;
    IComboMeterInfoProvider& _hub;
    IGameFeaturesConfiguration& _features;
    std::shared_ptr<ComboMeterPopupViewModel> _viewModel;
    Subscriptions _listening;
};

} // namespace korvath
