/*
 * Turns a JSON tree into objects by recursion over the type table. ReadInto takes a value and
 * hands it to the type's own reader or to ReadByKind, which picks a method by kind; lists, maps,
 * pointers and members then call ReadInto again for what they contain. The methods share the path
 * in `_path`: a Step pushes one entry before a nested value is read and pops it when its scope
 * ends. Fail builds its message from that path, so it must be called while the steps that lead to
 * the faulty value are still alive.
 */
#include "engine/reflection/data_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "engine/reflection/enums.h"

namespace korvath {

namespace {

bool EqualIgnoringCase(std::string_view left, std::string_view right) {
    // std::tolower is defined for unsigned char values and EOF, so a plain char with a negative
    // value must not reach it. The comparison goes byte by byte, and texts of different length are
    // never equal.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return std::ranges::equal(left, right, {}, lower, lower);
}

void AppendToList(std::string& list, std::string_view name) {
    list += list.empty() ? "" : ", ";
    list += name;
}

std::string WritableMemberNames(const TypeInfo& type) {
    std::string names;
    for (const MemberInfo* member : type.Members()) {
        if (member->IsWritable()) {
            AppendToList(names, member->name);
        }
    }
    return names.empty() ? "none" : names;
}

} // namespace

DataReader::Step::Step(DataReader& reader, std::string_view member) : _reader(reader) {
    reader._path.push_back({.member = member});
}

DataReader::Step::Step(DataReader& reader, std::size_t index) : _reader(reader) {
    // `member` stays empty here, which is how Location tells an index from a name.
    reader._path.push_back({.index = index});
}

DataReader::Step::~Step() {
    // Takes off the last entry, whichever it is, so steps must end in the reverse order of their
    // making. Local variables do, also while an exception unwinds the stack.
    _reader._path.pop_back();
}

DataReader::DataReader(std::string source, ReadRules rules)
    : _source(std::move(source)), _rules(rules) {}

DataReader::~DataReader() = default;

std::string DataReader::Location() const {
    // Recipes note where each component was written, so this is asked often and not only on errors.
    // Room for all of it is made at once: an index takes at most 22 characters with its brackets.
    std::size_t length = _source.size() + 2;
    for (const PathStep& step : _path) {
        length += step.member.empty() ? 22 : step.member.size() + 1;
    }
    std::string location;
    location.reserve(length);
    location = _source;
    bool isPathEmpty = true;
    for (const PathStep& step : _path) {
        if (isPathEmpty && !_source.empty()) {
            location += ": ";
        }
        if (step.member.empty()) {
            std::array<char, 24> digits{};
            char* end = std::to_chars(digits.begin(), digits.end(), step.index).ptr;
            location += '[';
            location.append(digits.data(), end);
            location += ']';
        } else {
            if (!isPathEmpty) {
                location += '.';
            }
            location += step.member;
        }
        isPathEmpty = false;
    }
    return location;
}

void DataReader::Fail(std::string_view message) const {
    const std::string location = Location();
    // With neither a source nor a path the message stands alone, without a leading colon.
    throw DataError(fmt::format("{}{}{}", location, location.empty() ? "" : ": ", message));
}

void DataReader::AllowOnly(const Json& json, std::initializer_list<std::string_view> names) {
    for (const auto& [name, value] : json.Members()) {
        // Names that start with '$' pass, as they do in ReadMembers, so a converter need not list
        // "$type".
        if (!name.starts_with('$') && std::ranges::find(names, name) == names.end()) {
            // Puts the unknown name itself on the path, so that the error points at the field and
            // not at the object around it.
            const Step step(*this, name);
            Fail(fmt::format("unknown field (known: {})", fmt::join(names, ", ")));
        }
    }
}

void DataReader::ReadInto(const Json& json, ObjectRef object) {
    try {
        const TypeOperations& operations = object.Type().Operations();
        // Tested before the type's own reader, so a pointer or container that can be cleared is
        // emptied by null without its converter being asked. For a type without these operations
        // null goes on to the reader, like any other value.
        if (json.IsNull() && (operations.target || operations.forEach) && operations.clear) {
            operations.clear(object.Address());
        } else if (operations.read) {
            operations.read(object.Address(), json, *this);
        } else {
            // DataError is itself a std::exception, so it has to be caught first. Otherwise each
            // enclosing ReadInto would put its own location in front of a message that already has
            // one.
            ReadByKind(json, object);
        }
    } catch (const DataError&) {
        throw;
    } catch (const std::exception& error) {
        // Steps opened inside the try block are gone by now and those of the callers remain, so
        // the path names the value that this call was reading.
        Fail(error.what());
    }
    // Runs after the members are read, and each of them came through ReadInto too, so nested
    // objects are checked before the one that holds them.
    if (object.Type().Kind() == TypeKind::Class) {
        Validate(object);
    }
}

void DataReader::Validate(ObjectRef object) {
    try {
        object.Type().Validate(object.Address());
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void DataReader::ReadByKind(const Json& json, ObjectRef object) {
    const TypeInfo& type = object.Type();
    const TypeOperations& operations = type.Operations();
    switch (type.Kind()) {
    case TypeKind::Bool:
        *object.As<bool>() = json.AsBool();
        break;
    case TypeKind::Int:
        ReadInteger(json.AsInt64(), object);
        break;
    case TypeKind::Float:
        if (float* number = object.As<float>()) {
            *number = json.AsFloat();
        } else {
            *object.As<double>() = json.AsDouble();
        }
        break;
    case TypeKind::String:
        *object.As<std::string>() = json.AsString();
        break;
    case TypeKind::Enum:
        ReadInteger(ReadEnum(json, type), object);
        break;
    case TypeKind::Class:
        ReadMembers(json, object);
        break;
    case TypeKind::List:
        ReadList(json, object);
        break;
    case TypeKind::Map:
        ReadMap(json, object);
        break;
    case TypeKind::Optional:
        // The optional has to be given an element first, since `target` is then asked for the
        // address to read into.
        operations.point(object.Address(), nullptr, nullptr);
        ReadInto(json, {operations.target(object.Address()), *type.Element()});
        break;
    case TypeKind::Unique:
        ReadUnique(json, object);
        break;
    case TypeKind::Shared:
    case TypeKind::Asset: {
        // The object is read completely before the pointer is changed, so a failure leaves the
        // pointer as it was. CastTo is needed because "$type" may have chosen a derived class,
        // whose base part can lie at another address.
        const Value made = ReadNew(json, *type.Element());
        operations.point(object.Address(), made.Held().CastTo(*type.Element()), made.Storage());
        break;
    }
    case TypeKind::Handle:
        if (const ObjectRef found = ResolveHandle(json.AsString(), *type.Element())) {
            operations.point(object.Address(), found.CastTo(*type.Element()), nullptr);
        }
        break;
    case TypeKind::Pointer:
        Fail("a plain pointer cannot be given in data");
    }
}

void DataReader::ReadInteger(std::int64_t number, ObjectRef object) {
    // `setInt` refuses a number that the type cannot hold: 300 for an unsigned 8-bit integer ends
    // in the error below. Enum values take the same route.
    if (!object.Type().Operations().setInt(object.Address(), number)) {
        Fail(fmt::format("{} is out of range for {}", number, object.Type().Name()));
    }
}

std::int64_t DataReader::ReadEnum(const Json& json, const TypeInfo& type) {
    // A number is taken as it is, without a check that some enumerator has that value.
    if (json.IsNumber() && _rules.acceptEnumNumbers) {
        return json.AsInt64();
    }
    if (json.IsArray()) {
        // An array combines flags: names with the values 1 and 4 give 5, and an empty array gives
        // 0.
        std::int64_t flags = 0;
        for (const Json& flag : json.Items()) {
            flags |= ReadEnum(flag, type);
        }
        return flags;
    }
    if (const Enumerator* exact = FindEnumerator(type, json.AsString())) {
        return exact->value;
    }
    // One loop both looks for a match without regard to case and gathers the names for the error.
    // The list is complete when it is used, because Fail is reached only after the loop has passed
    // every enumerator.
    std::string names;
    for (const Enumerator& enumerator : type.Enumerators()) {
        if (_rules.ignoreCase && EqualIgnoringCase(enumerator.name, json.AsString())) {
            return enumerator.value;
        }
        AppendToList(names, enumerator.name);
    }
    Fail(fmt::format("\"{}\" is not a {} (known: {})", json.AsString(), type.Name(),
                     type.IsDescribed() ? names : "none, for it has no KORVATH_ENUM"));
}

void DataReader::ReadList(const Json& json, ObjectRef list) {
    const TypeOperations& operations = list.Type().Operations();
    const std::vector<Json>& items = json.Items();
    // Checked before the list is cleared, so a list whose elements cannot be made keeps its
    // contents when this fails.
    if (!operations.add) {
        Fail(operations.element->Name() + " has no default constructor");
    }
    if (operations.clear) {
        operations.clear(list.Address());
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Step step(*this, index);
        // The element is read inside the callback, at the address that `add` supplies, while the
        // step for its index is on the path. A list that refuses an index returns false: if it has
        // room for 3, the fourth item fails at "[3]".
        const bool added = operations.add(list.Address(), index, [&](void*, void* element) {
            ReadInto(items[index], {element, *operations.element});
        });
        if (!added) {
            Fail("too many items");
        }
    }
}

void DataReader::ReadMap(const Json& json, ObjectRef map) {
    const TypeOperations& operations = map.Type().Operations();
    operations.clear(map.Address());
    for (const Json::Member& member : json.Members()) {
        const Step step(*this, member.first);
        // The key is read before the element, and both under the step of the member's name, so an
        // error in either names that entry.
        operations.add(map.Address(), 0, [&](void* key, void* element) {
            ReadKey(member.first, {key, *operations.key});
            ReadInto(member.second, {element, *operations.element});
        });
    }
}

// JSON writes every key as text, so the text is turned back into a value that the key's type can
// read. A float key is parsed as JSON: "0.5" becomes the number 0.5.
void DataReader::ReadKey(const std::string& text, ObjectRef key) {
    if (key.Type().Kind() == TypeKind::Float) {
        ReadInto(Json::Parse(text), key);
        return;
    }
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result parsed = std::from_chars(text.data(), end, number);
    // The whole text must be a number: "12" is one, while "12a", an empty text or a number too
    // large for 64 bits stays text. An enum key can thus be written by name; one written as a
    // number still needs `acceptEnumNumbers`.
    const bool isNumber = parsed.ec == std::errc() && parsed.ptr == end;
    ReadInto(isNumber && key.Type().Operations().setInt ? Json(number) : Json(text), key);
}

void DataReader::ReadUnique(const Json& json, ObjectRef pointer) {
    const TypeInfo& declared = *pointer.Type().Element();
    const TypeInfo& chosen = ChooseType(json, declared);
    const ObjectRef made(chosen.Operations().create(), chosen);
    // The pointer receives the new object before it is read, so the object has an owner if reading
    // throws. `made` keeps the chosen class, so the members of a derived class are read even
    // though the pointer is to the declared one.
    pointer.Type().Operations().point(pointer.Address(), made.CastTo(declared), nullptr);
    ReadInto(json, made);
}

Value DataReader::ReadNew(const Json& json, const TypeInfo& declared) {
    Value made = ChooseType(json, declared).Create();
    ReadInto(json, made.Held());
    return made;
}

const TypeInfo& DataReader::ChooseType(const Json& json, const TypeInfo& declared) {
    const TypeInfo* chosen = &declared;
    if (const Json* name = json.Find("$type")) {
        // Lives only inside this block: an unknown name is reported at "$type", but a class that
        // cannot be created is reported at the object itself.
        const Step step(*this, "$type");
        chosen = name->IsString() ? FindType(name->AsString(), declared) : nullptr;
        // The result of FindType is checked again here, so an override cannot bring in a class
        // that does not derive from `declared`.
        if (!chosen || !chosen->IsA(declared)) {
            Fail(fmt::format("unknown type {}: no described {} has that name", name->Dump(),
                             declared.Name()));
        }
    }
    if (!chosen->Operations().create) {
        Fail(fmt::format("{} cannot be made from data: it needs a \"$type\" that names a described "
                         "class with a default constructor",
                         chosen->Name()));
    }
    return *chosen;
}

const TypeInfo* DataReader::FindType(std::string_view name, const TypeInfo& declared) {
    return TypeInfo::Find(name, &declared);
}

ObjectRef DataReader::ResolveHandle(std::string_view, const TypeInfo&) {
    Fail("a handle can be given only inside a template or a scene");
}

void DataReader::ReadMembers(const Json& json, ObjectRef object) {
    if (!object.Type().IsDescribed()) {
        Fail(object.Type().Name() + " has no KORVATH_DESCRIBE");
    }
    for (const auto& [name, value] : json.Members()) {
        // Names with '$' are instructions to the reader and not members. "$type" has been dealt
        // with by ChooseType, so it is passed over here.
        if (!name.starts_with('$')) {
            ReadNamedMember(name, value, object);
        } else if (name == "$like") {
            Fail("\"$like\" works only at the top of an asset");
        }
    }
    if (_rules.zeroMissingMembers) {
        ZeroMissingMembers(json, object);
    }
}

void DataReader::ReadNamedMember(std::string_view name, const Json& json, ObjectRef object) {
    const Step step(*this, name);
    const MemberInfo* member = FindMember(object.Type(), name);
    // FindMember returns writable members only, so a read-only one counts as unknown.
    if (!member && !_rules.ignoreUnknownMembers) {
        Fail(fmt::format("unknown field of {} (known: {})", object.Type().Name(),
                         WritableMemberNames(object.Type())));
    }
    if (!member || (json.IsNull() && _rules.nullKeepsDefault)) {
        return;
    }
    // A field is read in place, so parts of a nested object that the data omits keep their present
    // values. A property is read into a newly created value and then passed to its setter, so
    // omitted parts get the defaults of that new value.
    if (member->kind == MemberKind::Field) {
        ReadInto(json, member->Address(object));
        return;
    }
    try {
        const Value value = member->parameters.front()->Create();
        ReadInto(json, value.Held());
        member->Set(object, value);
    } catch (const DataError&) {
        throw;
    } catch (const std::exception& error) {
        // Setters may reject a value by throwing; the step is still alive, so the error names the
        // property.
        Fail(error.what());
    }
}

const MemberInfo* DataReader::FindMember(const TypeInfo& type, std::string_view name) const {
    // An exact match wins over one that differs in case; among the latter the first in member
    // order is taken.
    if (const MemberInfo* exact = type.FindValue(name); exact && exact->IsWritable()) {
        return exact;
    }
    if (_rules.ignoreCase) {
        for (const MemberInfo* member : type.Members()) {
            if (member->IsWritable() && EqualIgnoringCase(member->name, name)) {
                return member;
            }
        }
    }
    return nullptr;
}

void DataReader::ZeroMissingMembers(const Json& json, ObjectRef object) {
    std::vector<const MemberInfo*> given;
    for (const auto& [name, value] : json.Members()) {
        // Uses the same lookup as reading, so a name that matched without regard to case counts as
        // given, and so does a member written as null. Unknown names add a null, which equals no
        // member.
        given.push_back(FindMember(object.Type(), name));
    }
    for (const MemberInfo* member : object.Type().Members()) {
        if (!member->IsWritable() || std::ranges::find(given, member) != given.end()) {
            continue;
        }
        // A setter's parameter type is what has to be created, so it is used in place of the
        // member's type.
        const TypeInfo& type = member->setter ? *member->parameters.front() : *member->type;
        // Types without `clear` are skipped and keep what the constructor gave them.
        if (!type.Operations().clear) {
            continue;
        }
        if (member->setter) {
            member->Set(object, type.Create());
        } else {
            type.Operations().clear(member->Address(object).Address());
        }
    }
}

} // namespace korvath
