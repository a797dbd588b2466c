#pragma once

#include "metagame/configuration/data/game_config.h"
#include "metagame/configuration/game_config_provider.h"

namespace korvath {

/// Implements `Interface` over the configuration in use. It asks for that at every call, so making
/// a facade does not fix the configuration.
template <class Interface>
class ConfigurationFacade : public Interface {
public:
    explicit ConfigurationFacade(IGameConfigProvider& gameConfigProvider)
        : _provider(gameConfigProvider) {}

protected:
    GameConfig& Root() const { return _provider.Get(); }

private:
    IGameConfigProvider& _provider;
};

} // namespace korvath
