#pragma once

#include "metagame/configuration/game_config_provider.h"

#include <optional>
#include <string_view>

namespace korvath {

class IDataSerializer;
class IRemoteDataService;

/// Patches the configuration with the remote transform. A transform that cannot be applied, or that
/// leaves the configuration unreadable or without one of its sections, is logged and ignored. A
/// number that it sets outside the plausible range of its member is refused alone, with a warning,
/// and the member keeps the shipped value.
class GameConfigModifier final : public IGameConfigModifier {
public:
    static constexpr const char* TransformKey = "config_transform_GameConfig";

    struct PlausibleRange {
        double least;
        double most;
    };
    /// By the name of the member that holds the number, or the list or vector of numbers, in any
    /// case, as the configuration is read; none for a name that no number of the configuration has.
    static std::optional<PlausibleRange> PlausibleRangeOf(std::string_view member);

    /// Both are required: throws ArgumentNullError for either one missing.
    GameConfigModifier(IDataSerializer* dataSerializer, IRemoteDataService* remoteDataService);

    std::shared_ptr<GameConfig> Modify(const GameConfig& source) override;

private:
    std::string ChooseTransformation() const;

    IDataSerializer& _serializer;
    IRemoteDataService& _remoteData;
};

} // namespace korvath
