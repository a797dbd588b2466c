#include "services/remote/game_config_modifier.h"

#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/core/assert_utils.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/serialization/json_transform.h"
#include "metagame/serialization/secret_masking.h"
#include "services/remote/playable_configuration.h"
#include "services/remote/remote_data_service.h"
#include "services/timing/running_time_logger.h"
#include "utility/storage/stored_preferences.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <span>

namespace korvath {
namespace {

constexpr const char* emptyTransformation = "{}";
constexpr std::string_view distrustedKey = "RemoteConfigDistrusted";

/// Names are told apart as the configuration's reader tells them: whatever their case.
bool SameName(std::string_view left, std::string_view right) {
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return std::ranges::equal(left, right, {}, lower, lower);
}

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

/// The field or property that the configuration's reader fills from `name`.
const MemberInfo* WritableMember(const TypeInfo& type, std::string_view name) {
    if (const MemberInfo* exact = type.FindValue(name); exact && exact->IsWritable()) {
        return exact;
    }
    const auto members = type.Members();
    const auto found = std::ranges::find_if(members, [&](const MemberInfo* member) {
        return member->IsWritable() && SameName(member->name, name);
    });
    return found == members.end() ? nullptr : *found;
}

const TypeInfo& TypeRead(const MemberInfo& member) {
    return member.setter ? *member.parameters.front() : *member.type;
}

bool IsNumber(const TypeInfo& type) {
    return type.Kind() == TypeKind::Int || type.Kind() == TypeKind::Float ||
           type.Kind() == TypeKind::Enum;
}

/// How the numbers of a member are written.
enum class Shape { NoNumber, Single, List, Vector };

Shape ShapeOf(const TypeInfo& type) {
    if (IsNumber(type)) {
        return Shape::Single;
    }
    if (type.Kind() == TypeKind::List && IsNumber(*type.Element())) {
        return Shape::List;
    }
    if (&type == &TypeOf<Vec2>() || &type == &TypeOf<Vec3>()) {
        return Shape::Vector;
    }
    return Shape::NoNumber;
}

bool AreNumbers(const std::vector<Json>& items) {
    return std::ranges::all_of(items, [](const Json& item) { return item.IsNumber(); });
}

/// A vector is an array with a number for each field, or an object that gives each field a number
/// and holds nothing else: a member the reader would skip could hide anything.
bool IsVector(const Json& value, const TypeInfo& type) {
    const std::span<const MemberInfo> fields = type.OwnMembers();
    if (value.IsArray()) {
        return value.Size() == fields.size() && AreNumbers(value.Items());
    }
    return value.IsObject() && value.Size() == fields.size() &&
           std::ranges::all_of(value.Members(), [&](const Json::Member& member) {
               return member.second.IsNumber() &&
                      std::ranges::any_of(fields, [&](const MemberInfo& field) {
                          return SameName(field.name, member.first);
                      });
           });
}

std::vector<double> NumbersIn(const Json& value) {
    std::vector<double> numbers;
    if (value.IsNumber()) {
        numbers.push_back(value.AsDouble());
    }
    for (const Json& item : value.IsArray() ? value.Items() : std::vector<Json>()) {
        numbers.push_back(item.AsDouble());
    }
    for (const auto& [name, item] :
         value.IsObject() ? value.Members() : std::vector<Json::Member>()) {
        numbers.push_back(item.AsDouble());
    }
    return numbers;
}

std::string CountFault(std::size_t size, const PlausibleCount& count) {
    if (count.least == count.most) {
        return fmt::format("it holds {} items where {} are needed", size, count.least);
    }
    return fmt::format("it holds {} items, not {} to {}", size, count.least, count.most);
}

/// Why `value` cannot stand in the member's place, or nothing when it can.
std::optional<std::string> Fault(const Json& value, const MemberInfo& member) {
    const TypeInfo& type = TypeRead(member);
    switch (ShapeOf(type)) {
    case Shape::Single:
        if (!value.IsNumber()) {
            return "it is not a number";
        }
        break;
    case Shape::List:
        if (!value.IsArray() || !AreNumbers(value.Items())) {
            return "it is not a list of numbers";
        }
        if (const PlausibleCount count = PlausibleCount::Of(member);
            value.Size() < count.least || value.Size() > count.most) {
            return CountFault(value.Size(), count);
        }
        break;
    case Shape::Vector:
        if (!IsVector(value, type)) {
            return fmt::format("it is not {} numbers", type.OwnMembers().size());
        }
        break;
    case Shape::NoNumber:
        return std::nullopt;
    }
    const std::optional<PlausibleRange> range = PlausibleRange::Of(member);
    const auto within = [&](double number) {
        return number >= range->least && number <= range->most;
    };
    if (range && !std::ranges::all_of(NumbersIn(value), within)) {
        return fmt::format("it lies outside {} to {}", range->least, range->most);
    }
    // An enumeration's values need not follow one another: one in a gap names nothing.
    const TypeInfo& number = type.Kind() == TypeKind::List ? *type.Element() : type;
    if (number.Kind() == TypeKind::Enum) {
        const auto named = [&](double value) {
            return std::ranges::any_of(number.Enumerators(), [&](const Enumerator& enumerator) {
                return static_cast<double>(enumerator.value) == value;
            });
        };
        if (!std::ranges::all_of(NumbersIn(value), named)) {
            return fmt::format("it is not one of the values of {}", number.Name());
        }
    }
    return std::nullopt;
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

/// A number member of the document, met on the way down it by the configuration's own types.
struct NumberAt {
    const MemberInfo& member;
    const std::string& path;
    Json& value;
    const Json* before; ///< What the source held there; null in a record that the source lacks.
};

/// Whether a number stays as it is, takes the source's back, or is left out of its record so that
/// the record's default applies.
enum class Verdict { Keep, Restore, LeaveOut };

/// Goes down the document as the configuration's reader would, so that each number is known by
/// the field that it fills.
class NumberWalk {
public:
    explicit NumberWalk(std::function<Verdict(const NumberAt&)> judge) : _judge(std::move(judge)) {}

    void Value(const TypeInfo& type, const Json* source, Json& value, const std::string& path) {
        switch (type.Kind()) {
        case TypeKind::Optional:
        case TypeKind::Unique:
        case TypeKind::Shared:
        case TypeKind::Asset:
            return Value(Chosen(*type.Element(), value), source, value, path);
        case TypeKind::List:
            return Items(*type.Element(), source, value, path);
        case TypeKind::Map:
            for (auto& [name, item] : value.IsObject() ? value.Members() : NoMembers()) {
                const Json* before = source && source->IsObject() ? source->Find(name) : nullptr;
                Value(*type.Element(), before, item, Joined(path, name));
            }
            return;
        case TypeKind::Class:
            break;
        default:
            return;
        }
        const bool hasOwnForm = type.Operations().read && &type != &TypeOf<GameConfig>();
        if (hasOwnForm && type.Element()) {
            // A table of records, written as its array or as an object holding it as "Items".
            if (value.IsObject() && value.Contains("Items")) {
                Items(*type.Element(),
                      source && source->IsObject() ? source->Find("Items") : source,
                      *value.Find("Items"), path + ".Items");
            } else {
                Items(*type.Element(), source, value, path);
            }
        } else if (!hasOwnForm && value.IsObject()) {
            Members(type, source, value, path);
        }
    }

private:
    static std::vector<Json::Member>& NoMembers() {
        static std::vector<Json::Member> none;
        return none;
    }

    static std::string Joined(const std::string& path, std::string_view name) {
        return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
    }

    /// The class that a "$type" names, as the configuration's reader binds it.
    static const TypeInfo& Chosen(const TypeInfo& declared, const Json& value) {
        const Json* name = value.IsObject() ? value.Find("$type") : nullptr;
        if (name && name->IsString()) {
            const TypeInfo* named = TypeNameSerializationBinder::BindToType(name->AsString());
            if (named && named->IsA(declared)) {
                return *named;
            }
        }
        return declared;
    }

    void Items(const TypeInfo& element, const Json* source, Json& value, const std::string& path) {
        if (!value.IsArray()) {
            return;
        }
        if (value.Size() > MostListItems && !(source && *source == value)) {
            const bool hasSource = source && source->IsArray();
            Log::Warning("The remote configuration's {} of {} was refused, as {}; {}",
                         CutForLog(path, 200), Shortened(value),
                         CountFault(value.Size(), PlausibleCount{}),
                         hasSource ? "the shipped list stays" : "it is left empty");
            value = hasSource ? *source : Json::Array();
        }
        for (std::size_t index = 0; index < value.Size(); ++index) {
            Json& item = value.Items()[index];
            Value(element, Counterpart(source, item, index), item,
                  fmt::format("{}[{}]", path, index));
        }
    }

    void Members(const TypeInfo& type, const Json* source, Json& value, const std::string& path) {
        std::vector<std::string> leftOut;
        for (auto& [name, member] : value.Members()) {
            const MemberInfo* field = name.starts_with('$') ? nullptr : WritableMember(type, name);
            if (!field) {
                continue;
            }
            const Json* before =
                source && source->IsObject() ? MemberNamed(*source, name) : nullptr;
            const std::string at = Joined(path, name);
            if (ShapeOf(TypeRead(*field)) == Shape::NoNumber) {
                Value(TypeRead(*field), before, member, at);
                continue;
            }
            switch (_judge({*field, at, member, before})) {
            case Verdict::Keep:
                break;
            case Verdict::Restore:
                member = *before;
                break;
            case Verdict::LeaveOut:
                leftOut.push_back(name);
                break;
            }
        }
        for (const std::string& name : leftOut) {
            value.Remove(name);
        }
    }

    std::function<Verdict(const NumberAt&)> _judge;
};

/// Gives each number that the transform set outside its range, or in a form that is no number, the
/// source's value back, or leaves it out of a record that the transform added, so that the
/// record's default applies.
void RefuseImplausibleNumbers(const Json& source, Json& transformed) {
    NumberWalk([](const NumberAt& number) {
        if (number.before && *number.before == number.value) {
            return Verdict::Keep;
        }
        const std::optional<std::string> fault = Fault(number.value, number.member);
        if (!fault) {
            return Verdict::Keep;
        }
        Log::Warning("The remote configuration's {} of {} was refused, as {}; {}",
                     CutForLog(number.path, 200), Shortened(number.value), *fault,
                     number.before ? fmt::format("the shipped {} stays", Shortened(*number.before))
                                   : std::string("it is left out"));
        return number.before ? Verdict::Restore : Verdict::LeaveOut;
    }).Value(TypeOf<GameConfig>(), &source, transformed, "");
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
                                       IRemoteDataService* remoteDataService,
                                       ICharacterSkinCatalog* skins)
    : _serializer(Required(dataSerializer)), _remoteData(Required(remoteDataService)),
      _skins(skins) {}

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
        RefuseImplausibleNumbers(document, transformed);
        modified = _serializer.Deserialize<GameConfig>(transformed.Dump());
        RequirePlayable(*modified, _skins);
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

std::vector<GameConfigModifier::ConfiguredNumber>
GameConfigModifier::NumbersOf(const Json& document) {
    std::vector<ConfiguredNumber> numbers;
    Json walked = document;
    NumberWalk([&](const NumberAt& number) {
        numbers.push_back({number.path, PlausibleRange::Of(number.member), number.value});
        return Verdict::Keep;
    }).Value(TypeOf<GameConfig>(), nullptr, walked, "");
    return numbers;
}

std::string GameConfigModifier::Fingerprint(std::string_view transformation) {
    // FNV-1a: the same on every device and in every build.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char letter : transformation) {
        hash = (hash ^ letter) * 1099511628211ull;
    }
    return fmt::format("{:016x}-{}", hash, transformation.size());
}

void GameConfigModifier::Distrust(std::string_view fingerprint) {
    EncryptedPreferences::SetString(distrustedKey, fingerprint);
}

bool GameConfigModifier::IsDistrusted(std::string_view transformation) {
    return EncryptedPreferences::GetString(distrustedKey) == Fingerprint(transformation);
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
    if (IsDistrusted(transformation)) {
        Log::Warning("The remote transformation for GameConfig kept a start from its first fight. "
                     "An empty transformation will be used.");
        return emptyTransformation;
    }
    return transformation;
}

} // namespace korvath
