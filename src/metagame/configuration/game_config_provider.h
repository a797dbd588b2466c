#pragma once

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
    GameConfigProvider(IConfigProviderService& configProviderService,
                       IGameConfigModifier& gameConfigModifier)
        : _configProviderService(configProviderService), _gameConfigModifier(gameConfigModifier) {}

    GameConfig& Get() override;
    std::string GetVersion() override;

private:
    IConfigProviderService& _configProviderService;
    IGameConfigModifier& _gameConfigModifier;
    std::shared_ptr<GameConfig> _config;
};

} // namespace korvath
