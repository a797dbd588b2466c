#pragma once

#include "engine/injection/arguments.h"

#include <memory>
#include <string>

namespace korvath {

class IConfigProviderService;
struct GameConfig;

class IGameConfigProvider {
public:
    virtual ~IGameConfigProvider() = default;
    /// The first call applies the remote transform and fixes the result for the rest of the run, so
    /// nothing may ask before the remote data has been loaded.
    virtual GameConfig& Get() = 0;
};

class IGameConfigVersionProvider {
public:
    virtual ~IGameConfigVersionProvider() = default;
    virtual std::string GetVersion() = 0;
};

class IGameConfigModifier {
public:
    virtual ~IGameConfigModifier() = default;
    /// Always a new object: a plain copy when the change cannot be made.
    virtual std::shared_ptr<GameConfig> Modify(const GameConfig& source) = 0;
};

class GameConfigProvider final : public IGameConfigProvider, public IGameConfigVersionProvider {
public:
    /// The modifier is made at the first Get: the scene objects that the installers make ask for
    /// the configuration's facades before the remote data service is bound.
    GameConfigProvider(IConfigProviderService& configProviderService,
                       Lazy<IGameConfigModifier> gameConfigModifier)
        : _configProviderService(configProviderService), _gameConfigModifier(gameConfigModifier) {}

    GameConfig& Get() override;
    std::string GetVersion() override;

private:
    IConfigProviderService& _configProviderService;
    Lazy<IGameConfigModifier> _gameConfigModifier;
    std::shared_ptr<GameConfig> _config;
};

} // namespace korvath
