#pragma once

#include "engine/reflection/json.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/core/plausible_range.h"

#include <optional>
#include <string_view>
#include <vector>

namespace korvath {

class ICharacterSkinCatalog;
class IDataSerializer;
class IRemoteDataService;

/// Patches the configuration with the remote transform. A transform that cannot be applied, or that
/// leaves the configuration unreadable or without one of its sections, is logged and ignored. A
/// number that it sets outside the plausible range of its field (tagged beside the field, see
/// PlausibleRange), a number that is not one of its enumeration's values, a list of more items
/// than the game can use or of another number than it needs (see PlausibleCount), or anything but a
/// number in a number's place, is refused alone, with a warning, and the member keeps the shipped
/// value.
class GameConfigModifier final : public IGameConfigModifier {
public:
    static constexpr const char* TransformKey = "config_transform_GameConfig";

    /// A member of the configuration that holds a number, or a list or vector of numbers.
    struct ConfiguredNumber {
        std::string path; ///< As the warnings name it, such as "SkillSet[0].Levels[1].Level".
        std::optional<PlausibleRange> range;
        Json value;
    };
    /// Every such member of `document`, a configuration as the serializer writes it.
    static std::vector<ConfiguredNumber> NumbersOf(const Json& document);

    /// A short text that tells transformations apart.
    static std::string Fingerprint(std::string_view transformation);
    /// Keeps the transformation with this fingerprint from being used again, whoever serves it;
    /// the empty one is used in its place, with a warning.
    static void Distrust(std::string_view fingerprint);
    static bool IsDistrusted(std::string_view transformation);

    /// The first two are required: throws ArgumentNullError for either one missing. Without `skins`
    /// the heroes' default skins are not looked up.
    GameConfigModifier(IDataSerializer* dataSerializer, IRemoteDataService* remoteDataService,
                       ICharacterSkinCatalog* skins);

    std::shared_ptr<GameConfig> Modify(const GameConfig& source) override;

private:
    std::string ChooseTransformation() const;

    IDataSerializer& _serializer;
    IRemoteDataService& _remoteData;
    const ICharacterSkinCatalog* _skins;
};

} // namespace korvath
