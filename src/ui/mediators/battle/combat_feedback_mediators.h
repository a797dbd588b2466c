#pragma once

#include "ui/mediators/view_mediator.h"

namespace korvath {

class ICombatMessagesReceiver;
class IConfigProviderService;
class IGameFeaturesConfiguration;
struct CombatMessageData;
struct CombatMessagesViewModel;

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

} // namespace korvath
