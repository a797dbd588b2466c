#pragma once

#include "engine/reflection/value.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

/// Hints for tools that edit content. The running game does not act on them.
namespace korvath::authoring {

/// A property and the value that it must have.
struct Field {
    std::string propertyToCheck;
    Value compareValue;
};

/// Shows a field only while other properties have certain values.
struct ConditionalFieldAttribute {
    ConditionalFieldAttribute(std::string property, Value value)
        : propertyToCheck(std::move(property)), compareValue(std::move(value)) {}
    /// `properties` are separated by commas. Unless there is one value for each, nothing is kept.
    ConditionalFieldAttribute(const std::string& properties, const std::vector<Value>& values);

    std::string propertyToCheck;
    Value compareValue;
    std::vector<Field> fields;
};

struct HelpAttribute {
    std::string text;
};

/// The class that a callback's target must have.
struct TargetConstraintAttribute {
    const TypeInfo* targetType = nullptr;
};

/// Marks a list whose items may be dragged into another order.
struct SimpleReorderableList {};

template <class T>
struct ReorderableList : SimpleReorderableList {
    std::vector<T> list;
};

/// Marks a component that has an editor of its own.
class TypeEditor : public Component {
protected:
    TypeEditor() = default;
};

} // namespace korvath::authoring
