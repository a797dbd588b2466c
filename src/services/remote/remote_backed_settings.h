#pragma once

#include "engine/reflection/json.h"

namespace korvath {

class ObjectRef;
class TypeInfo;
struct MemberInfo;

/// Settings that can be written as JSON text and filled from it.
class IRemoteBackedSettings {
public:
    virtual ~IRemoteBackedSettings() = default;

    virtual Json Node() const = 0;
    virtual void SetNode(const Json& node) = 0;
    virtual void ParseData(std::string_view data) = 0;
    virtual std::string GetSettings() const = 0;
};

/// The described fields take part if they are numbers, texts, flags, vectors or lists of integers.
class AbstractRemoteBackedSettings : public IRemoteBackedSettings {
public:
    /// Malformed text is logged and changes nothing.
    void ParseData(std::string_view data) override;
    std::string GetSettings() const override { return Node().Dump(); }

    static std::vector<const MemberInfo*> GetFields(ObjectRef object);
    static Json GetSettingsNode(ObjectRef object);
    /// A field that `node` lacks becomes zero. If any does not fit, it throws and changes none.
    static void SetSettingsNode(ObjectRef object, const Json& node);

protected:
    void WarnOfBadData(const std::exception& error) const;
};

class RemoteBackedSettings : public AbstractRemoteBackedSettings {
public:
    Json Node() const override;
    /// A value of the wrong kind is logged, and nothing changes.
    void SetNode(const Json& node) override;
};

/// Marks a class that holds configuration objects, some of which could be filled from afar.
struct RemoteConfigContainerAttribute {};
/// The tag (TypeBuilder::Tag) of such a field. Start-up does not act on either mark.
inline constexpr std::string_view RemoteConfigAttribute = "RemoteConfig";

/// The remote keys of the objects in a holder, by their classes. The first field of a class counts.
class FieldNameConverter {
public:
    static constexpr std::string_view PrefixName = "v3_";

    explicit FieldNameConverter(const TypeInfo& configsHolder);

    /// "none" for a class that the holder lacks.
    std::string Name(const TypeInfo& type) const;
    /// Null for an unknown key.
    const TypeInfo* Type(std::string_view nameKey) const;

private:
    using Entry = std::pair<const TypeInfo*, std::string>;
    std::vector<Entry> _typeNameLibrary;
};

} // namespace korvath
