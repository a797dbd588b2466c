#include "services/remote/game_config_modifier.h"

#include "engine/core/log.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/core/assert_utils.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/serialization/json_transform.h"
#include "metagame/serialization/secret_masking.h"
#include "services/remote/remote_data_service.h"
#include "services/timing/running_time_logger.h"

namespace korvath {
namespace {

constexpr const char* emptyTransformation = "{}";

/// A missing section would read back as an empty one, and fail only when the game came to use it.
void RequireSections(const Json& source, const Json& transformed) {
    for (const auto& [name, section] : source.Members()) {
        if ((section.IsObject() || section.IsArray()) && transformed[name].IsNull()) {
            throw JsonError(fmt::format("the section {} is required", name));
        }
        // An object with a "$type" is a single value, which may be replaced by one of another kind.
        if (section.IsObject() && !section.Contains("$type")) {
            RequireSections(section, transformed[name]);
        }
    }
}

IDataSerializer& Required(IDataSerializer* serializer) {
    AssertUtils::NotNull(serializer, "dataSerializer");
    return *serializer;
}

IRemoteDataService& Required(IRemoteDataService* remoteData) {
    AssertUtils::NotNull(remoteData, "remoteDataService");
    return *remoteData;
}

/// The source as it reads back from its own text. Should even that fail, the game goes on with a
/// plain copy of it rather than with no configuration at all.
std::shared_ptr<GameConfig> Unchanged(const IDataSerializer& serializer,
                                      const std::string& sourceText, const GameConfig& source) {
    try {
        if (std::shared_ptr<GameConfig> copy = serializer.Deserialize<GameConfig>(sourceText)) {
            return copy;
        }
    } catch (const std::exception& error) {
        Log::Error("The source GameConfig cannot be read back from its own text; it is used as it "
                   "is. Error: {}",
                   WithoutQuotedInput(error.what()));
    }
    return std::make_shared<GameConfig>(source);
}

} // namespace

GameConfigModifier::GameConfigModifier(IDataSerializer* dataSerializer,
                                       IRemoteDataService* remoteDataService)
    : _serializer(Required(dataSerializer)), _remoteData(Required(remoteDataService)) {}

std::shared_ptr<GameConfig> GameConfigModifier::Modify(const GameConfig& source) {
    const std::string transformation = ChooseTransformation();
    RunningTimeLogger::WriteEvent("ModifyGameConfig.Begin");
    if (transformation == emptyTransformation) {
        // Nothing to change: a copy, without writing the whole configuration out and back.
        auto copy = std::make_shared<GameConfig>(source);
        RunningTimeLogger::WriteEvent("ModifyGameConfig.End");
        return copy;
    }
    const std::string sourceText = _serializer.Serialize(source);

    std::shared_ptr<GameConfig> modified;
    try {
        const Json document = Json::Parse(sourceText);
        const Json transformed = ApplyJsonTransform(document, Json::Parse(transformation));
        RequireSections(document, transformed);
        modified = _serializer.Deserialize<GameConfig>(transformed.Dump());
    } catch (const std::exception& error) {
        Log::Error("An error has occurred while modifying GameConfig. A source GameConfig will be "
                   "used. Transformation: {} Error: {}",
                   MaskSecrets(transformation), WithoutQuotedInput(error.what()));
        modified = Unchanged(_serializer, sourceText, source);
    }
    RunningTimeLogger::WriteEvent("ModifyGameConfig.End");
    return modified;
}

std::string GameConfigModifier::ChooseTransformation() const {
    if (!_remoteData.IsInitialized()) {
        Log::Error(
            "The remote data service is not initialized. An empty transformation will be used.");
        return emptyTransformation;
    }
    const std::string transformation = _remoteData.GetData(TransformKey).value_or("");
    if (transformation.empty()) {
        Log::Error("The remote data does not contains transformation for GameConfig. An empty "
                   "transformation will be used.");
        return emptyTransformation;
    }
    return transformation;
}

} // namespace korvath
