/*
 * Copies the plain fields of a reflected settings object to JSON and back. ParseData turns text
 * into a node and hands it to SetNode, where SetSettingsNode reads the fields and stores them only
 * once all have been read. Text that is not JSON and values that do not fit both end as a logged
 * warning. FieldNameConverter works apart from this and maps the classes of a holder's fields to
 * prefixed keys and back.
 */
#include "services/remote/remote_backed_settings.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/data_writer.h"
#include "metagame/serialization/secret_masking.h"

namespace korvath {
namespace {

template <class... Types>
bool IsOneOf(const TypeInfo* type) {
    return ((type == &TypeOf<Types>()) || ...);
}

} // namespace

void AbstractRemoteBackedSettings::ParseData(std::string_view data) {
    try {
        SetNode(Json::Parse(data));
    } catch (const JsonError& error) {
        WarnOfBadData(error);
    }
}

// Reading and writing both take their fields from here, so a field of another type, such as a
// double or a nested object, is neither written nor reset.
std::vector<const MemberInfo*> AbstractRemoteBackedSettings::GetFields(ObjectRef object) {
    std::vector<const MemberInfo*> fields;
    for (const MemberInfo* member : object.Type().Members()) {
        if (member->kind == MemberKind::Field &&
            IsOneOf<float, int, std::string, bool, Vec2, Vec3, std::vector<int>>(member->type)) {
            fields.push_back(member);
        }
    }
    return fields;
}

Json AbstractRemoteBackedSettings::GetSettingsNode(ObjectRef object) {
    Json node = Json::Object();
    for (const MemberInfo* field : GetFields(object)) {
        node.Set(field->name, DataWriter().WriteFrom(field->Address(object)));
    }
    return node;
}

void AbstractRemoteBackedSettings::SetSettingsNode(ObjectRef object, const Json& node) {
    DataReader reader;
    if (!node.IsObject()) {
        reader.Fail(fmt::format("expected an object, not {}", node.KindName()));
    }
    std::vector<std::pair<const MemberInfo*, Value>> values;
    for (const MemberInfo* field : GetFields(object)) {
        // Starts as a fresh value of the field's type, which is what stays when the member is
        // absent or null. The reference is used only within this pass, since the next emplace_back
        // may move the elements.
        const Value& value = values.emplace_back(field, field->type->Create()).second;
        if (const Json& member = node[field->name]; !member.IsNull()) {
            const DataReader::Step step(reader, field->name);
            reader.ReadInto(member, value.Held());
        }
    }
    // Reached only when every member could be read, so a bad third field leaves the first two as
    // they were.
    for (const auto& [field, value] : values) {
        field->Set(object, value);
    }
}

void AbstractRemoteBackedSettings::WarnOfBadData(const std::exception& error) const {
    Log::Warning("Error while parse remote data in {} {}", ReadableName(typeid(*this)),
                 WithoutQuotedInput(error.what()));
}

Json RemoteBackedSettings::Node() const {
    return GetSettingsNode(ObjectRef::Of(*this));
}

void RemoteBackedSettings::SetNode(const Json& node) {
    try {
        SetSettingsNode(ObjectRef::Of(*this), node);
    } catch (const DataError& error) {
        WarnOfBadData(error);
    }
}

FieldNameConverter::FieldNameConverter(const TypeInfo& configsHolder) {
    for (const MemberInfo* member : configsHolder.Members()) {
        if (member->kind != MemberKind::Field) {
            continue;
        }
        // Relies on the order of TypeKind: Optional and the kinds after it are treated as
        // wrappers, and their element type is registered instead.
        const bool isReference = member->type->Kind() >= TypeKind::Optional;
        const TypeInfo* type = isReference ? member->type->Element() : member->type;
        if (std::ranges::count(_typeNameLibrary, type, &Entry::first) == 0) {
            _typeNameLibrary.emplace_back(type, fmt::format("{}{}", PrefixName, member->name));
        }
    }
}

std::string FieldNameConverter::Name(const TypeInfo& type) const {
    const auto found = std::ranges::find(_typeNameLibrary, &type, &Entry::first);
    return found == _typeNameLibrary.end() ? "none" : found->second;
}

const TypeInfo* FieldNameConverter::Type(std::string_view nameKey) const {
    const auto found = std::ranges::find(_typeNameLibrary, nameKey, &Entry::second);
    return found == _typeNameLibrary.end() ? nullptr : found->first;
}

} // namespace korvath
