/*
 * Turns JSON text into objects and back, on top of the general reader and writer. Reading parses
 * the text, remembers the secrets in it, and then fills a new object through a reader that is
 * stricter about pointers and type names. Writing builds a JSON document, remembers its secrets
 * too, and dumps it as text. A failure on either path goes through Report, with the secrets masked
 * before the message is logged.
 */
#include "metagame/serialization/data_serializer.h"

#include "engine/core/log.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/serialization/secret_masking.h"

namespace korvath {
namespace {

template <class... Types>
const TypeInfo* FindAmong(std::string_view name) {
    for (const TypeInfo* type : {&TypeOf<Types>()...}) {
        if (type->Name() == name) {
            return type;
        }
    }
    return nullptr;
}

// Compares addresses, so it relies on TypeOf returning the same object for a type each time. Only
// the exact type matches, not a derived one.
template <class T>
bool Is(ObjectRef object) {
    return &object.Type() == &TypeOf<T>();
}

/// Reads documents that come from outside the game, and so may say anything.
class DocumentReader final : public DataReader {
public:
    explicit DocumentReader(ReadRules rules) : DataReader({}, rules) {}

    void ReadInto(const Json& json, ObjectRef object) override {
        if (object.Type().Kind() == TypeKind::Shared) {
            CheckPointerTarget(json);
        }
        if (Is<GameConfig>(object)) {
            // Only the game's own files may include other assets.
            ReadMembers(json, object);
        } else if (Is<ReactiveProperty<int>>(object) && json.IsInt()) {
            // A bare number stands for the property's value: 5 gives a property that holds 5. Any
            // other form goes to the general reader.
            object.As<ReactiveProperty<int>>()->SetValue(static_cast<int>(json.AsInt64()));
        } else {
            DataReader::ReadInto(json, object);
        }
    }

private:
    const TypeInfo* FindType(std::string_view name, const TypeInfo&) override {
        return TypeNameSerializationBinder::BindToType(name);
    }

    /// A member that is null never gets here, so a null is a hole in a list.
    void CheckPointerTarget(const Json& json) const {
        if (!json.IsObject()) {
            Fail(fmt::format("expected an object, not {}", json.KindName()));
        }
        // {"$type": "Cash", "Amount": 5} passes, and the same members the other way round fail.
        // Contains is asked first, so front() is not called on an empty object.
        if (json.Contains("$type") && json.Members().front().first != "$type") {
            Fail("\"$type\" must be the first member");
        }
    }
};

class DocumentWriter final : public DataWriter {
public:
    using DataWriter::DataWriter;

    Json WriteFrom(ObjectRef object) override {
        // The null test has to come first, because Is reads the object's type.
        if (object && Is<Vec2>(object)) {
            return WriteMembers(object);
        }
        Json json = DataWriter::WriteFrom(object);
        // {"Name": "", "Level": 2} is written as {"Level": 2}. This is limited to classes: in
        // other kinds of object, an entry with an empty text is data and stays.
        if (json.IsObject() && object.Type().Kind() == TypeKind::Class) {
            // An empty text stands for an absent one.
            std::erase_if(json.Members(), [](const Json::Member& member) {
                return member.second.IsString() && member.second.AsString().empty();
            });
        }
        return json;
    }
};

// Call this only while an exception is being handled: throw_with_nested attaches the current one
// as the cause. Being noreturn, it lets the callers end without a return value.
[[noreturn]] void Report(const std::string& message) {
    Log::Error(message);
    std::throw_with_nested(SerializationError(message));
}

} // namespace

const TypeInfo* TypeNameSerializationBinder::BindToType(std::string_view name) {
    // A new kind of content, resource or price can be named by a "$type" only once it is listed
    // here.
    return FindAmong<ResourceContent, SkillContent, TemporarySkillContent, CharacterContent,
                     TemporaryCharacterContent, NoAdsContent, Cash, HeroToken, AdToken,
                     CharacterParts, CharacterShards, ChestSet, ResourcePrice, InAppPurchasePrice>(
        name);
}

void JsonSerializerSettings::UpdateWithDefault() {
    // The two halves belong together: enums are written as numbers, so reading has to accept
    // numbers. Assigning whole objects also puts rules that are not named here back to their
    // defaults.
    read = {.ignoreUnknownMembers = true,
            .ignoreCase = true,
            .nullKeepsDefault = true,
            .zeroMissingMembers = true,
            .acceptEnumNumbers = true};
    write = {.enumsAsNumbers = true, .omitNulls = true};
}

Value JsonSerializer::Deserialize(std::string_view serializedData, const TypeInfo& type) const {
    try {
        const Json document = Json::Parse(serializedData);
        // Done before the object is filled, so that an error from the reader that quotes a secret
        // can already be masked.
        RememberSecrets(document);
        const Value object = type.Create();
        DocumentReader(_settings.read).ReadInto(document, object.Held());
        return object;
    } catch (const std::exception& error) {
        // Masking comes before cutting, since a secret cut in half would no longer be recognised.
        Report(fmt::format(
            "An error has occurred while deserializing data. Error message: {}, Type: {}, Data: {}",
            CutForLog(MaskRememberedSecrets(WithoutQuotedInput(error.what())), 1000), type.Name(),
            CutForLog(MaskSecrets(serializedData))));
    }
}

std::string JsonSerializer::SerializeObject(ObjectRef object, Formatting format) const {
    try {
        const Json document = DocumentWriter(_settings.write).WriteFrom(object);
        RememberSecrets(document);
        return document.Dump(format == Formatting::Indented ? 2 : 0);
    } catch (const std::exception& error) {
        // Argument 1 is used twice, so the object is described by its type name and its contents
        // stay out of the log.
        Report(fmt::format("An error has occurred while serializing object. Error message: {0}, "
                           "Type: {1}, Object: {1}",
                           MaskRememberedSecrets(error.what()), object.Type().Name()));
    }
}

} // namespace korvath
