#pragma once

#include "metagame/configuration/game_config_provider.h"

namespace korvath {

class IDataSerializer;
class IRemoteDataService;

/// Patches the configuration with the remote transform. A transform that cannot be applied, or that
/// leaves the configuration unreadable or without one of its sections, is logged and ignored.
class GameConfigModifier final : public IGameConfigModifier {
public:
    static constexpr const char* TransformKey = "config_transform_GameConfig";

    /// Both are required: throws ArgumentNullError for either one missing.
    GameConfigModifier(IDataSerializer* dataSerializer, IRemoteDataService* remoteDataService);

    std::shared_ptr<GameConfig> Modify(const GameConfig& source) override;

private:
    std::string ChooseTransformation() const;

    IDataSerializer& _serializer;
    IRemoteDataService& _remoteData;
};

} // namespace korvath
