#pragma once

#include "engine/reflection/value.h"

#include <optional>
#include <string_view>
#include <vector>

namespace korvath {

class GraphNode;
class NodeGraph;

/// How graphs reach into objects by name. Only what the type table lists can be reached.
namespace SkillContextUtility {

// The variables that the skill writes, in a graph that declares them.
inline constexpr std::string_view UnitVariableKey = "Unit";
inline constexpr std::string_view EnemyTargetsKey = "FindedTargets";
inline constexpr std::string_view SkillButtonVariableKey = "SkillButtonState";
inline constexpr std::string_view UsageRangeVariableKey = "ValidRange";
inline constexpr std::string_view AutoMoveToEnemyKey = "enabledAutoRunToTarget";
inline constexpr std::string_view JoystickKey = "joystickValue";

/// The fields that the class itself lists: its shared variables, or all the others.
std::vector<const MemberInfo*> GetFields(const TypeInfo& type, bool shared);
bool IsSharedVariable(const MemberInfo& field);
bool HasAttribute(const MemberInfo* field, std::string_view attribute);
/// The type and then its bases, nearest first, stopping before SharedVariable.
std::vector<const TypeInfo*> GetBaseClasses(const TypeInfo& type);

/// These two look for exactly that class.
bool HasNode(const NodeGraph& context, const TypeInfo& type);
GraphNode* GetNode(const NodeGraph& context, const TypeInfo& type);

struct RoutedField {
    Value value;
    /// As declared; for a handle or other reference, what it is declared to lead to.
    const TypeInfo* type = nullptr;
};

/// Follows a route of fields and properties, such as "data/damage".
std::optional<RoutedField> HasField(const Value& source, std::string_view fieldRoute);
/// False, with nothing written, when the route leads nowhere.
bool SetField(const Value& editedObject, const Value& newValue, std::string_view fieldRoute);

/// Plain values are compared by content, and objects behind references by identity.
bool AreEqual(const Value& first, const Value& second);
/// Nothing when the value is not a list.
std::optional<std::vector<Value>> AsList(const Value& value);

} // namespace SkillContextUtility

} // namespace korvath
