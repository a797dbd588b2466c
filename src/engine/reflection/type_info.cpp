/*
 * Keeps one TypeInfo per type in a table that fills itself when first asked. Static registrations
 * queue description functions; the first lookup runs them, and they write names, members and
 * operations through TypeBuilderBase. Later queries read those entries and cache what they work
 * out, such as base offsets and the joined member list. A type that has no description still gets
 * an entry, but cannot be found by name.
 */
#include "engine/reflection/type_info.h"

#include <algorithm>
#include <limits>
#include <map>
#include <ranges>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/reflection/class_hierarchy.h"
#include "engine/reflection/describe.h"

namespace korvath {

template const TypeInfo& TypeOf<bool>();
template const TypeInfo& TypeOf<int>();
template const TypeInfo& TypeOf<float>();
template const TypeInfo& TypeOf<std::string>();
template const TypeInfo& TypeOf<std::vector<int>>();
template const TypeInfo& TypeOf<std::vector<float>>();
template const TypeInfo& TypeOf<std::vector<std::string>>();

namespace {

/// Marks in TypeInfo::_baseOffsets a base not cast to yet, and one behind a virtual base.
constexpr std::ptrdiff_t unknownOffset = std::numeric_limits<std::ptrdiff_t>::min();
// Both marks sit at the far negative end of the range, where no real offset falls, so one integer
// holds either a state or an offset.
constexpr std::ptrdiff_t varyingOffset = unknownOffset + 1;

} // namespace

/// Owns every TypeInfo.
class TypeTable {
public:
    /// The table, with every description queued so far in it.
    static TypeTable& Filled() {
        TypeTable& table = Instance();
        // Descriptions use the table themselves, and then find the queue empty.
        if (!table._queued.empty()) {
            // The exchange empties the queue before the first description runs, so a nested
            // Filled() does not start over or disturb the vector being walked. Anything queued
            // meanwhile waits for the next call.
            for (const auto describe : std::exchange(table._queued, {})) {
                describe();
            }
            table.IndexNames();
        }
        return table;
    }

    /// Those described as `name`, found at once once the table is filled.
    std::span<const TypeInfo* const> Named(std::string_view name) const {
        // While descriptions are still being run the index lags behind `_byName`, which the
        // differing sizes reveal. The list itself is kept sorted, so a binary search answers
        // instead.
        if (!_queued.empty() || _byName.size() != _indexedCount) {
            const auto nameOf = [](const TypeInfo* type) { return std::string_view(type->Name()); };
            return std::ranges::equal_range(_byName, name, {}, nameOf);
        }
        const auto found = _nameIndex.find(name);
        if (found == _nameIndex.end()) {
            return {};
        }
        return std::span(_byName).subspan(found->second.first, found->second.second);
    }

    // Uses Instance() rather than Filled(), so registering a description does not run any.
    static void Queue(void (*describe)()) { Instance()._queued.push_back(describe); }

    TypeInfo& Entry(const std::type_info& id) {
        // This reference outlives the recursive calls below, because an unordered_map does not
        // move its elements when it grows. The TypeInfo has its own allocation, so pointers to it
        // stay good too.
        std::unique_ptr<TypeInfo>& entry = _byId[&id];
        if (!entry) {
            entry.reset(new TypeInfo(id));
            // IsA and Upcast search this list without recursing, so a base counts only if BasesOf
            // names it, however distant it is.
            for (const std::type_info* base : class_hierarchy::BasesOf(id)) {
                entry->_bases.push_back(&Entry(*base));
            }
            entry->_baseOffsets.assign(entry->_bases.size(), unknownOffset);
        }
        return *entry;
    }

    TypeOperations& OperationsOf(const std::type_info& id) { return Entry(id)._operations; }

    // The type must have its final name by now, since the list is sorted by it. Equal names are
    // kept side by side, in order of arrival, for Find to tell apart.
    void AddName(const TypeInfo& type) {
        _byName.insert(std::ranges::upper_bound(_byName, type.Name(), {}, &TypeInfo::Name), &type);
    }

    std::span<const TypeInfo* const> ByName() const { return _byName; }

private:
    // Built at the first call, so registrations in other files can use it whatever order static
    // objects are made in.
    static TypeTable& Instance() {
        static TypeTable table;
        return table;
    }

    /// Notes where each name's run of types starts in `_byName`, and how long it is.
    void IndexNames() {
        _nameIndex.clear();
        // Names A, B, B, C give A (0, 1), B (1, 2) and C (3, 1). The keys view the names inside
        // the TypeInfos, so a name must not change once indexed.
        for (std::size_t first = 0; first < _byName.size();) {
            const std::string_view name = _byName[first]->Name();
            std::size_t end = first + 1;
            while (end < _byName.size() && _byName[end]->Name() == name) {
                ++end;
            }
            _nameIndex.emplace(name, std::pair(first, end - first));
            first = end;
        }
        _indexedCount = _byName.size();
    }

    std::vector<void (*)()> _queued;
    std::unordered_map<const std::type_info*, std::unique_ptr<TypeInfo>> _byId;
    std::vector<const TypeInfo*> _byName;
    std::unordered_map<std::string_view, std::pair<std::size_t, std::size_t>> _nameIndex;
    std::size_t _indexedCount = 0;
};

detail::TypeRegistration::TypeRegistration(void (*describe)()) {
    TypeTable::Queue(describe);
}

TypeOperations& detail::OperationsOf(const std::type_info& id) {
    return TypeTable::Filled().OperationsOf(id);
}

TypeInfo::TypeInfo(const std::type_info& id) : _id(&id) {}

// Names a type that has no description and remembers the result. std::string is singled out
// because its type_info names the underlying basic_string template.
const std::string& TypeInfo::NameFromId() const {
    _name = *_id == typeid(std::string) ? "string" : class_hierarchy::ReadableName(_id->name());
    _isNamed = true;
    return _name;
}

const TypeInfo& TypeInfo::Of(const std::type_info& id) {
    return TypeTable::Filled().Entry(id);
}

// Returns null when nothing matches. `base` is applied before the check for duplicates, so two
// types of one name are no conflict if only one of them derives from it.
const TypeInfo* TypeInfo::Find(std::string_view name, const TypeInfo* base) {
    const TypeInfo* found = nullptr;
    for (const TypeInfo* type : TypeTable::Filled().Named(name)) {
        if (base && !type->IsA(*base)) {
            continue;
        }
        if (found) {
            throw TypeError(fmt::format("two types are described as \"{}\"", name));
        }
        found = type;
    }
    return found;
}

// Sorted by name. The span views the table's own list, so describing further types can invalidate
// it.
std::span<const TypeInfo* const> TypeInfo::All() {
    return TypeTable::Filled().ByName();
}

bool TypeInfo::IsA(const TypeInfo& base) const {
    return this == &base || std::ranges::find(_bases, &base) != _bases.end();
}

// `object` must point to an object of exactly this type; the result is null when `base` is not
// among its bases. The first cast to a base stores its offset, say 16, and later ones just add it.
// Behind a virtual base the distance depends on the complete object, so it is worked out at every
// cast.
void* TypeInfo::Upcast(void* object, const TypeInfo& base) const {
    if (this == &base) {
        return object;
    }
    const auto found = std::ranges::find(_bases, &base);
    if (found == _bases.end()) {
        return nullptr;
    }
    std::ptrdiff_t& offset = _baseOffsets[static_cast<std::size_t>(found - _bases.begin())];
    if (offset == unknownOffset) {
        offset = class_hierarchy::FixedOffset(*_id, base._id->name()).value_or(varyingOffset);
    }
    if (offset == varyingOffset) {
        return class_hierarchy::Upcast(object, *_id, base._id->name());
    }
    return static_cast<char*>(object) + offset;
}

// Own members come first, then those of the bases. The list is kept once it has anything in it, so
// members must all be added before the first call.
std::span<const MemberInfo* const> TypeInfo::Members() const {
    if (!_allMembers.empty()) {
        return _allMembers;
    }
    for (const MemberInfo& member : _members) {
        _allMembers.push_back(&member);
    }
    for (const TypeInfo* base : _bases) {
        for (const MemberInfo& member : base->_members) {
            // A field or property hides a base's field or property of the same name, but not a
            // method, and the reverse. Members of one owner do not hide each other, which keeps
            // overloads. Between two bases, the one earlier in `_bases` wins.
            const auto hides = [&member](const MemberInfo* nearer) {
                return nearer->name == member.name && nearer->owner != member.owner &&
                       (nearer->kind == MemberKind::Method) == (member.kind == MemberKind::Method);
            };
            if (std::ranges::none_of(_allMembers, hides)) {
                _allMembers.push_back(&member);
            }
        }
    }
    return _allMembers;
}

const MemberInfo* TypeInfo::FindValue(std::string_view name) const {
    for (const MemberInfo* member : Members()) {
        if (member->name == name && member->kind != MemberKind::Method) {
            return member;
        }
    }
    return nullptr;
}

// Of several overloads, the one described first is returned.
const MemberInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const MemberInfo* member : Members()) {
        if (member->name == name && member->kind == MemberKind::Method) {
            return member;
        }
    }
    return nullptr;
}

Value TypeInfo::Create() const {
    // A type's own way of making a shared pointer is preferred. Otherwise `destroy` becomes the
    // deleter, so it must match `create`.
    if (_operations.createShared) {
        return {_operations.createShared(), *this};
    }
    if (!_operations.create) {
        throw TypeError(Name() +
                        (_described ? " has no default constructor" : " is not described"));
    }
    return {std::shared_ptr<void>(_operations.create(), _operations.destroy), *this};
}

// Bases run in reverse order of `_bases` and this type last, so its injectors find the bases' work
// done. Each injector gets the address of its own class's part of the object.
void TypeInfo::Inject(void* object, Container& container) const {
    const auto run = [&](const TypeInfo& part) {
        for (const Injector& injector : part._injectors) {
            injector.invoke(injector, class_hierarchy::Upcast(object, *_id, part._id->name()),
                            container);
        }
    };
    for (auto base = _bases.rbegin(); base != _bases.rend(); ++base) {
        run(**base);
    }
    run(*this);
}

// Runs in the same order as Inject. What a check returns is dropped, so it reports a failure by
// throwing.
void TypeInfo::Validate(void* object) const {
    const auto run = [&](const TypeInfo& part) {
        for (const ErasedCall& check : part._validators) {
            check.invoke(check, class_hierarchy::Upcast(object, *_id, part._id->name()), nullptr);
        }
    };
    for (auto base = _bases.rbegin(); base != _bases.rend(); ++base) {
        run(**base);
    }
    run(*this);
}

TypeBuilderBase::TypeBuilderBase(const TypeInfo& type, std::string_view name)
    : _type(const_cast<TypeInfo&>(type)) {
    // Cutting at '<' first keeps colons in template arguments out of the search:
    // "korvath::Ref<korvath::Node>" becomes "Ref<korvath::Node>".
    const std::size_t lastScope = name.substr(0, name.find('<')).rfind(':');
    _type._name = lastScope == std::string_view::npos ? name : name.substr(lastScope + 1);
    _type._isNamed = true;
    _type._described = true;
    TypeTable::Filled().AddName(_type);
}

void TypeBuilderBase::AddEnumerator(std::string_view name, std::int64_t value) {
    _type._enumerators.push_back({std::string(name), value});
}

MemberInfo& TypeBuilderBase::AddMember(std::string_view name, MemberKind kind,
                                       const TypeInfo* type) {
    return _type._members.emplace_back(
        MemberInfo{.name = std::string(name), .kind = kind, .owner = &_type, .type = type});
}

void TypeBuilderBase::AddField(std::string_view name, const TypeInfo& type, std::ptrdiff_t offset) {
    AddMember(name, MemberKind::Field, &type).offset = offset;
}

void TypeBuilderBase::AddGetter(std::string_view name, const TypeInfo* type, ErasedCall getter) {
    AddMember(name, MemberKind::Property, type).call = getter;
}

// Joins the getter only if that was the member added just before, under the same name; otherwise
// it makes a separate property without a getter, typed by the setter's first parameter.
void TypeBuilderBase::AddSetter(std::string_view name, Parameters parameters, ErasedCall setter) {
    const bool completesProperty = !_type._members.empty() && _type._members.back().name == name &&
                                   _type._members.back().kind == MemberKind::Property;
    MemberInfo& property = completesProperty
                               ? _type._members.back()
                               : AddMember(name, MemberKind::Property, parameters.at(0));
    property.parameters = std::move(parameters);
    property.setter = setter;
}

void TypeBuilderBase::AddMethod(std::string_view name, const TypeInfo* result,
                                Parameters parameters, ErasedCall method) {
    MemberInfo& member = AddMember(name, MemberKind::Method, result);
    member.parameters = std::move(parameters);
    member.call = method;
}

// Tags the member added last, so it must follow that member directly. With no members the index
// wraps round and at() throws.
void TypeBuilderBase::AddTag(std::string_view tag, std::string_view text) {
    _type._members.at(_type._members.size() - 1).tags.emplace_back(tag, text);
}

void TypeBuilderBase::AddInjector(TypeInfo::Injector injector) {
    _type._injectors.push_back(injector);
}

void TypeBuilderBase::AddValidator(ErasedCall validator) {
    _type._validators.push_back(validator);
}

TypeOperations& TypeBuilderBase::Operations() {
    return _type._operations;
}

} // namespace korvath
