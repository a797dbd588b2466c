/*
 * Reads, writes and compares values through the type table, and finds nodes and fields by their
 * type. HasField and SetField both let Follow walk the route to its last member and the object
 * that has it, then get or set that member there. GetBaseClasses and GetFields are used together:
 * the first gives the classes of an object, the second what one of them lists itself.
 */
#include "skills/graph/skill_context_utility.h"

#include "combat/weapons/weapon_controller.h"
#include "engine/node_graph/node_graph.h"
#include "engine/reflection/data_writer.h"
#include "engine/reflection/describe.h"
#include "skills/graph/shared_variable.h"
#include "units/contracts/weapons_manager.h"
#include "units/health/health_system.h"
#include "units/unit.h"

namespace korvath {

namespace SkillContextUtility {
namespace {

/// The last member of a route, and the object that has it.
struct RouteEnd {
    ObjectRef holder;
    const MemberInfo* member = nullptr;
    /// What the properties on the way gave, which `holder` may lie in.
    std::vector<Value> temporaries;
};

// For "data/damage" the first pass finds "data", cuts five characters off the route and makes the
// object behind "data" the holder; the second finds "damage", sees no further slash and returns.
// An unlisted or unreadable member, or a holder that is empty on the way, gives nothing.
std::optional<RouteEnd> Follow(const Value& source, std::string_view route) {
    RouteEnd end{source.Target()};
    while (end.holder) {
        const std::size_t slash = route.find('/');
        end.member = end.holder.Type().FindValue(route.substr(0, slash));
        if (!end.member || !end.member->IsReadable()) {
            break;
        }
        if (slash == std::string_view::npos) {
            return end;
        }
        route.remove_prefix(slash + 1);
        end.holder = end.member->kind == MemberKind::Field
                         ? end.member->Address(end.holder).Target()
                         : end.temporaries.emplace_back(end.member->Get(end.holder)).Target();
    }
    return std::nullopt;
}

} // namespace

std::vector<const MemberInfo*> GetFields(const TypeInfo& type, bool shared) {
    std::vector<const MemberInfo*> fields;
    for (const MemberInfo& member : type.OwnMembers()) {
        if (member.kind == MemberKind::Field && IsSharedVariable(member) == shared) {
            fields.push_back(&member);
        }
    }
    return fields;
}

bool IsSharedVariable(const MemberInfo& field) {
    return field.type && field.type->IsA(TypeOf<SharedVariable>());
}

bool HasAttribute(const MemberInfo* field, std::string_view attribute) {
    return field && field->FindTag(attribute);
}

std::vector<const TypeInfo*> GetBaseClasses(const TypeInfo& type) {
    std::vector<const TypeInfo*> classes{&type};
    classes.insert(classes.end(), type.Bases().begin(), type.Bases().end());
    // When SharedVariable is not among the bases, find gives the end and nothing is erased.
    classes.erase(std::ranges::find(classes, &TypeOf<SharedVariable>()), classes.end());
    return classes;
}

bool HasNode(const NodeGraph& context, const TypeInfo& type) {
    return GetNode(context, type) != nullptr;
}

GraphNode* GetNode(const NodeGraph& context, const TypeInfo& type) {
    for (const std::unique_ptr<GraphNode>& node : context.Nodes()) {
        // Type entries are compared by address, so a derived class does not match, unlike in
        // SkillContext::FirstNode.
        if (&ObjectRef::Of(*node).Type() == &type) {
            return node.get();
        }
    }
    return nullptr;
}

std::optional<RoutedField> HasField(const Value& source, std::string_view fieldRoute) {
    const std::optional<RouteEnd> end = Follow(source, fieldRoute);
    if (!end) {
        return std::nullopt;
    }
    const TypeInfo* type = end->member->type;
    return RoutedField{end->member->Get(end->holder),
                       type->Operations().target ? type->Element() : type};
}

bool SetField(const Value& editedObject, const Value& newValue, std::string_view fieldRoute) {
    const std::optional<RouteEnd> end = Follow(editedObject, fieldRoute);
    if (end) {
        // Follow accepts readable members only, so the member written here has to be readable too.
        end->member->Set(end->holder, newValue);
    }
    return end.has_value();
}

bool AreEqual(const Value& first, const Value& second) {
    const ObjectRef a = first.Target();
    const ObjectRef b = second.Target();
    // Two empty values are not equal, nor are values whose targets differ in type.
    if (!a || !b || &a.Type() != &b.Type()) {
        return false;
    }
    if (first.Type()->Operations().target) {
        return a.Address() == b.Address();
    }
    // Content means the written data: a difference in something that DataWriter leaves out goes
    // unnoticed.
    return DataWriter().WriteFrom(a).Dump() == DataWriter().WriteFrom(b).Dump();
}

std::optional<std::vector<Value>> AsList(const Value& value) {
    // Emptiness is tested first, as an empty value has no target whose type could be asked.
    if (value.IsEmpty() || value.Target().Type().Kind() != TypeKind::List) {
        return std::nullopt;
    }
    return value.Elements();
}

} // namespace SkillContextUtility

// What a route may read of a unit.
KORVATH_DESCRIBE(IUnit) {
    // Transform is given as a handle, so a route can go on into the scene object, and AreEqual
    // compares it by identity.
    type.Property("Team", &Self::Team)
        .Property("Transform", [](Self& unit) { return Handle<SceneObject>(unit.Transform()); })
        .Property("HealthShare", [](Self& unit) { return unit.Health().Normalize(); })
        .Property("CurrentWeapon", [](Self& unit) { return unit.Weapons().CurrentWeapon(); });
}

} // namespace korvath
