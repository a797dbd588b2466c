#include "services/remote/game_config_modifier.h"

#include "engine/core/log.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/core/assert_utils.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/serialization/json_transform.h"
#include "metagame/serialization/secret_masking.h"
#include "services/remote/remote_data_service.h"
#include "services/timing/running_time_logger.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace korvath {
namespace {

constexpr const char* emptyTransformation = "{}";

using Range = GameConfigModifier::PlausibleRange;

constexpr double Forever = 1e6;       ///< Levels, amounts and counts that no game comes near.
constexpr double Year = 365.0 * 24.0; ///< In hours.

/// What a number of the configuration may be, by its member's name. Far wider than anything that
/// is played, so that only a mistake or a forgery falls outside.
bool SameName(std::string_view left, std::string_view right) {
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return std::ranges::equal(left, right, {}, lower, lower);
}

/// Names are told apart as the configuration's reader tells them: whatever their case.
struct NameOrder {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const {
        const auto lower = [](unsigned char letter) { return std::tolower(letter); };
        return std::ranges::lexicographical_compare(left, right, {}, lower, lower);
    }
};

/// The member of `object` that the configuration's reader would take for `name`.
const Json* MemberNamed(const Json& object, std::string_view name) {
    if (const Json* exact = object.Find(name)) {
        return exact;
    }
    const auto& members = object.Members();
    const auto found = std::ranges::find_if(
        members, [&](const Json::Member& member) { return SameName(member.first, name); });
    return found == members.end() ? nullptr : &found->second;
}

const std::map<std::string, Range, NameOrder>& PlausibleRanges() {
    static const std::map<std::string, Range, NameOrder> ranges{
        // Levels of the campaign, of a unit, a skill or a pack.
        {"AvailableOnLevel", {0, Forever}},
        {"CampaignLevel", {0, Forever}},
        {"CampaignLevelRequired", {0, Forever}},
        {"CampaignLevelStart", {0, Forever}},
        {"CampaignLevelStep", {1, Forever}},
        {"EnemyLevel", {0, Forever}},
        {"Level", {0, Forever}},
        {"Levels", {0, Forever}},
        {"LoyalPassConversionLevel", {0, Forever}},
        {"NoInterstitialCampaignLevels", {0, Forever}},
        {"ShowBannerOnLevel", {0, Forever}},
        {"ShowInterstitialsOnLevel", {0, Forever}},
        // Amounts, prices and rewards.
        {"Amount", {0, 1e9}},
        {"BaseRevenue", {0, 1e9}},
        {"BossCaseBaseRevenue", {0, 1e9}},
        {"CaseBaseRevenue", {-1e9, 1e9}},
        {"CharacterPartsLevelReward", {0, Forever}},
        {"CharacterPartsRequired", {0, Forever}},
        {"Count", {0, Forever}},
        {"PriceUSD", {0, 1000}},
        {"Weight", {0, Forever}},
        // Shares and multipliers.
        {"BaseRevenueMultiplier", {0, 100}},
        {"BoostPercent", {0, 100}},
        {"CharacterPartsMultiplier", {0, 100}},
        {"Discount", {0, 1}},
        {"BaseCaseDropChance", {0, 100}},
        {"BossCaseDropChance", {0, 100}},
        // The fight.
        {"BaseDamage", {0, 1e9}},
        {"Value", {-1e9, 1e9}},
        {"SlowMotionDuration", {0, 10}},
        {"NextStageTriggerDistance", {0, 1000}},
        {"Speed", {0, 1000}},
        // Times.
        {"ANRTimeoutMs", {100, 3.6e6}},
        {"AvailableDurationHours", {0, 10 * Year}},
        {"InterstitialDelaySeconds", {0, 3600 * Year}},
        // The screen and the device.
        {"JoystickPosition", {0, 16384}},
        {"SkillsViewVariant", {0, 2}},
        {"EngineQualityLevel", {0, 10}},
        {"PerformanceScoreThresholds", {0, 1e6}},
        {"UIFramerate", {30, 60}},
        {"BattleFramerate", {30, 60}},
        // Enumerations, which the document holds as numbers; one between their first and their
        // last that names none of them is refused with the whole transform when it is read.
        {"CampaignCashMultiplierStatus", {0, 2}},
        {"MetaGameType", {0, 5}},
        {"QualityLevel", {0, 2}},
        {"Rarity", {1, 16}},
        {"Type", {0, 2}}, ///< Of a purchase, or of a step of a combo.
    };
    return ranges;
}

/// A number, a list of numbers or a vector: what one range governs.
bool IsNumbers(const Json& value) {
    if (value.IsNumber()) {
        return true;
    }
    if (value.IsArray()) {
        return value.Size() > 0 &&
               std::ranges::all_of(value.Items(), [](const Json& item) { return item.IsNumber(); });
    }
    return value.IsObject() && value.Size() > 0 &&
           std::ranges::all_of(value.Members(), [](const Json::Member& member) {
               return (SameName(member.first, "x") || SameName(member.first, "y") ||
                       SameName(member.first, "z")) &&
                      member.second.IsNumber();
           });
}

bool Within(const Json& value, const Range& range) {
    if (value.IsNumber()) {
        const double number = value.AsDouble();
        return number >= range.least && number <= range.most;
    }
    if (value.IsArray()) {
        return std::ranges::all_of(value.Items(),
                                   [&](const Json& item) { return Within(item, range); });
    }
    return std::ranges::all_of(
        value.Members(), [&](const Json::Member& member) { return Within(member.second, range); });
}

/// At most a line of it.
std::string Shortened(const Json& value) {
    constexpr std::size_t longest = 60;
    std::string text = value.Dump();
    if (text.size() > longest) {
        text = text.substr(0, longest) + "...";
    }
    return text;
}

/// The item of `source` that `item` took the place of: the one with its "Id", or else the one at
/// its place.
const Json* Counterpart(const Json* source, const Json& item, std::size_t index) {
    if (!source || !source->IsArray()) {
        return nullptr;
    }
    if (const Json* id = item.IsObject() ? item.Find("Id") : nullptr) {
        const auto& items = source->Items();
        const auto found = std::ranges::find_if(items, [&](const Json& candidate) {
            const Json* other = candidate.IsObject() ? candidate.Find("Id") : nullptr;
            return other && *other == *id;
        });
        return found == items.end() ? nullptr : &*found;
    }
    return index < source->Size() ? &source->Items()[index] : nullptr;
}

/// Gives each number that the transform set outside its range the source's value back, or leaves
/// it out of a record that the transform added, so that the record's default applies.
void RefuseImplausibleNumbers(const Json* source, Json& value, const std::string& path) {
    if (value.IsArray()) {
        for (std::size_t index = 0; index < value.Size(); ++index) {
            Json& item = value.Items()[index];
            RefuseImplausibleNumbers(Counterpart(source, item, index), item,
                                     fmt::format("{}[{}]", path, index));
        }
        return;
    }
    if (!value.IsObject()) {
        return;
    }
    std::vector<std::string> leftOut;
    for (auto& [name, member] : value.Members()) {
        const Json* before = source && source->IsObject() ? MemberNamed(*source, name) : nullptr;
        const std::string at = path.empty() ? name : path + "." + name;
        if (!IsNumbers(member)) {
            RefuseImplausibleNumbers(before, member, at);
            continue;
        }
        const std::optional<Range> range = GameConfigModifier::PlausibleRangeOf(name);
        if ((before && *before == member) || !range || Within(member, *range)) {
            continue;
        }
        Log::Warning("The remote configuration's {} of {} was refused, as it lies outside {} to "
                     "{}; {}",
                     CutForLog(at, 200), Shortened(member), range->least, range->most,
                     before ? fmt::format("the shipped {} stays", Shortened(*before))
                            : std::string("it is left out"));
        if (before) {
            member = *before;
        } else {
            leftOut.push_back(name);
        }
    }
    for (const std::string& name : leftOut) {
        value.Remove(name);
    }
}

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

/// The configuration is read whatever the case of its names, so two members whose names differ only
/// in case would leave it to their order which one counts, past every check made by name.
void RefuseNamesGivenTwice(const Json& value, const std::string& path = {}) {
    if (value.IsArray()) {
        for (std::size_t index = 0; index < value.Size(); ++index) {
            RefuseNamesGivenTwice(value[index], fmt::format("{}[{}]", path, index));
        }
        return;
    }
    if (!value.IsObject()) {
        return;
    }
    const auto& members = value.Members();
    for (auto member = members.begin(); member != members.end(); ++member) {
        const auto twin =
            std::find_if(std::next(member), members.end(), [&](const Json::Member& other) {
                return SameName(other.first, member->first);
            });
        if (twin != members.end()) {
            throw JsonError(fmt::format("in {}, {} and {} are one member spelt twice",
                                        path.empty() ? "the document" : CutForLog(path, 200),
                                        CutForLog(member->first, 60), CutForLog(twin->first, 60)));
        }
        RefuseNamesGivenTwice(
            member->second,
            CutForLog(path.empty() ? member->first : path + "." + member->first, 200));
    }
}

/// A player may own any hero or skill that the game ships: a transform may hide one, but one that
/// it removed would be taken at the next start from whoever has it.
void RequireOwnableRecords(const Json& source, const Json& transformed) {
    for (const char* table : {"CharacterSet", "SkillSet"}) {
        const Json* before = source.Find(table);
        const Json* after = MemberNamed(transformed, table);
        if (!before || !before->IsArray()) {
            continue;
        }
        for (const Json& record : before->Items()) {
            const Json* id = record.IsObject() ? record.Find("Id") : nullptr;
            if (!id) {
                continue;
            }
            const bool kept = after && after->IsArray() &&
                              std::ranges::any_of(after->Items(), [&](const Json& other) {
                                  const Json* otherId =
                                      other.IsObject() ? MemberNamed(other, "Id") : nullptr;
                                  return otherId && *otherId == *id;
                              });
            if (!kept) {
                throw JsonError(fmt::format("the record {} of {} is required; hide it instead",
                                            id->Dump(), table));
            }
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
        Json transformed = ApplyJsonTransform(document, Json::Parse(transformation));
        RefuseNamesGivenTwice(transformed);
        RequireSections(document, transformed);
        RequireOwnableRecords(document, transformed);
        RefuseImplausibleNumbers(&document, transformed, "");
        modified = _serializer.Deserialize<GameConfig>(transformed.Dump());
    } catch (const std::exception& error) {
        Log::Error("An error has occurred while modifying GameConfig. A source GameConfig will be "
                   "used. Transformation: {} Error: {}",
                   CutForLog(MaskSecrets(transformation)),
                   CutForLog(WithoutQuotedInput(error.what()), 1000));
        modified = Unchanged(_serializer, sourceText, source);
    }
    RunningTimeLogger::WriteEvent("ModifyGameConfig.End");
    return modified;
}

std::optional<GameConfigModifier::PlausibleRange>
GameConfigModifier::PlausibleRangeOf(std::string_view member) {
    const auto found = PlausibleRanges().find(member);
    return found == PlausibleRanges().end() ? std::nullopt : std::optional(found->second);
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
