#pragma once

#include "engine/reflection/data_reader.h"
#include "engine/reflection/data_writer.h"

namespace korvath {

/// Text could not be turned into an object, or the other way round. It has been logged already.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes and reads the saved game and the configuration document. Failures are
/// SerializationErrors.
class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;

    template <class T>
    std::shared_ptr<T> Deserialize(std::string_view serializedData) const {
        return std::static_pointer_cast<T>(Deserialize(serializedData, TypeOf<T>()).Storage());
    }
    virtual Value Deserialize(std::string_view serializedData, const TypeInfo& type) const = 0;

    template <class T>
    std::string Serialize(const T& object) const {
        return SerializeObject(ObjectRef::Of(object));
    }
    virtual std::string SerializeObject(ObjectRef object) const = 0;
};

/// The only classes that a "$type" from outside the game may choose: the kinds of content, resource
/// and price.
class TypeNameSerializationBinder {
public:
    /// Null for any other name.
    static const TypeInfo* BindToType(std::string_view name);
    static std::string BindToName(const TypeInfo& type) { return type.Name(); }
};

struct JsonSerializerSettings {
    ReadRules read;
    WriteRules write;

    void UpdateWithDefault();
};

/// The conventions of the saved game; docs/formats/metagame.md lists them.
struct DefaultSerializerSettings : JsonSerializerSettings {
    DefaultSerializerSettings() { UpdateWithDefault(); }
};

class JsonSerializer final : public IDataSerializer {
public:
    enum class Formatting { None, Indented };

    explicit JsonSerializer(JsonSerializerSettings settings = DefaultSerializerSettings())
        : _settings(settings) {}

    using IDataSerializer::Deserialize;
    Value Deserialize(std::string_view serializedData, const TypeInfo& type) const override;
    std::string SerializeObject(ObjectRef object) const override {
        return SerializeObject(object, Formatting::None);
    }
    std::string SerializeObject(ObjectRef object, Formatting format) const;

private:
    JsonSerializerSettings _settings;
};

} // namespace korvath
