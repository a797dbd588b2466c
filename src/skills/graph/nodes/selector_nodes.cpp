/*
 * Lets a skill graph copy values between variables, read and write object fields by route, pick
 * list elements and call described methods by name. Each node does its whole work in OnEnter: it
 * takes its inputs from shared variables with Get and hands its result on with Set or by changing
 * the object itself. The two field nodes throw when an object, a route or a type does not fit,
 * which stops the node. The value, list and method nodes log such cases instead, and let the skill
 * go on.
 */
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "skills/graph/skill_context_utility.h"
#include "skills/graph/task_node.h"

namespace korvath {

// Nodes that copy values, and reach into lists and objects by name.

using namespace SkillContextUtility;

namespace {

template <class... Targets>
bool IsHandleToSomethingGone(const Value& value) {
    // The caller has already found the value empty, so a slot that is still set means that the
    // handle once pointed at something. The fold tries the target types in turn, and a value that
    // holds none of these handles gives false.
    return ((value.Is<Handle<Targets>>() &&
             value.As<Handle<Targets>>().TargetIdentity().slot != nullptr) ||
            ...);
}

/// A target destroyed in the middle of a move ends the skill with a warning, as everywhere else. A
/// variable that nothing ever filled is a fault of the graph, and is logged as an error.
[[noreturn]] void ThrowNullObject(const Value& object, const std::string& message) {
    if (IsHandleToSomethingGone<IUnit, SceneObject, Component>(object)) {
        throw DeadHandleError(message);
    }
    throw std::invalid_argument(message);
}

} // namespace

struct FieldSelectorTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        const Value object = source.Get();
        if (object.IsEmpty()) {
            ThrowNullObject(object,
                            "Source object is null. Cant get field with route " + fieldRoute);
        }
        // The lookup gives the field's value together with its type, so the type can be checked
        // before anything is copied.
        const std::optional<RoutedField> field = HasField(object, fieldRoute);
        if (!field) {
            throw TypeError("Source object is not contains field:" + fieldRoute);
        }
        const Value held = output.Get();
        // An output that already holds something fixes the type it will take. Types are compared
        // by the address of their TypeInfo, so only the very same type passes. An empty output
        // takes a field of any type.
        if (!held.IsEmpty() && &held.Target().Type() != field->type) {
            throw TypeError("Source field type not equals output type");
        }
        output.Set(field->value);
    }

    std::string fieldRoute;
    ObjectSharedVariable source;
    ObjectSharedVariable output;
};

KORVATH_DESCRIBE(FieldSelectorTaskNode) {
    type.Field("fieldRoute", &Self::fieldRoute)
        .Field("source", &Self::source)
        .Field("output", &Self::output);
}

struct SetFieldValueTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        const Value object = editedObject.Get();
        if (object.IsEmpty()) {
            ThrowNullObject(object, "Edited object is null. Cant set field");
        }
        const std::optional<RoutedField> field = HasField(object, fieldRoute);
        if (!field) {
            throw TypeError("Edited object is not contains field:" + fieldRoute);
        }
        const Value value = newValue.Get();
        // Emptiness is tested first because an empty value has no target whose type could be asked
        // for. It also means that this node cannot clear a field by writing nothing into it.
        if (value.IsEmpty() || &value.Target().Type() != field->type) {
            throw TypeError("Object field type not equals value type");
        }
        // Reached only when the route exists and the types are the same, so a failed check leaves
        // the object as it was.
        SetField(object, value, fieldRoute);
    }

    std::string fieldRoute;
    ObjectSharedVariable editedObject;
    ObjectSharedVariable newValue;
};

KORVATH_DESCRIBE(SetFieldValueTaskNode) {
    type.Field("fieldRoute", &Self::fieldRoute)
        .Field("editedObject", &Self::editedObject)
        .Field("newValue", &Self::newValue);
}

struct SetValueTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        try {
            // A mismatch of types ends up in the log and the skill goes on, unlike in the field
            // nodes, where the TypeError leaves OnEnter. Exceptions of other types still pass
            // through.
            output.Set(source.Get());
        } catch (const TypeError& error) {
            Log::Info(error.what());
        }
    }

    ObjectSharedVariable source;
    ObjectSharedVariable output;
};

KORVATH_DESCRIBE(SetValueTaskNode) {
    type.Field("source", &Self::source).Field("output", &Self::output);
}

/// The output is empty when the list has no such element.
struct SelectArrayElementTaskNode final : TwoSideSkillNode {
    SelectArrayElementTaskNode() : TwoSideSkillNode("ArrayElementSelector") {}

    void OnEnter() override {
        // Emptied before the list is read, so that an element from an earlier run cannot outlive a
        // bad index. For the same reason `array` and `outputElement` must be different variables,
        // or the list would be gone before it is read.
        outputElement.Set({});
        const std::optional<std::vector<Value>> list = AsList(array.Get());
        if (!list) {
            // std::ssize is signed, so a negative index is compared as it is. For a list of three,
            // 0 to 2 pass, while -1 and 3 leave the output empty without a log entry.
            Log::Error("Field is not array");
        } else if (const int index = elementIndex.Get(); index >= 0 && index < std::ssize(*list)) {
            outputElement.Set((*list)[index]);
        }
    }

    ObjectSharedVariable array;
    IntSharedVariable elementIndex;
    ObjectSharedVariable outputElement;
};

KORVATH_DESCRIBE(SelectArrayElementTaskNode) {
    type.Field("array", &Self::array)
        .Field("elementIndex", &Self::elementIndex)
        .Field("outputElement", &Self::outputElement);
}

struct SelectRandomArrayElementTaskNode final : TwoSideSkillNode {
    SelectRandomArrayElementTaskNode() : TwoSideSkillNode("RandomArrayElementSelector") {}

    void OnEnter() override {
        // The output is not emptied first here: without a list, or with an empty one, it keeps its
        // earlier value.
        const std::optional<std::vector<Value>> list = AsList(array.Get());
        if (!list) {
            Log::Error("Field is not array");
        } else if (list->empty()) {
            Log::Error("Index({0}) is out of range({1})", 0, list->size());
        } else {
            // The size itself is passed as the upper bound, so this relies on Range leaving that
            // bound out: for three elements the index has to be 0, 1 or 2.
            outputElement.Set((*list)[Random::Shared().Range(0, static_cast<int>(list->size()))]);
        }
    }

    ObjectSharedVariable array;
    ObjectSharedVariable outputElement;
};

KORVATH_DESCRIBE(SelectRandomArrayElementTaskNode) {
    type.Field("array", &Self::array).Field("outputElement", &Self::outputElement);
}

/// Calls a described method with those of the parameters that are not empty.
struct InvokeMethodTaskNode final : TwoSideSkillNode {
    InvokeMethodTaskNode() : TwoSideSkillNode("InvokeMethod") {}

    void OnEnter() override {
        const Value object = selectedObject.Get();
        if (object.IsEmpty()) {
            Log::Info("Selected object is null");
            return;
        }
        // The method is looked up by its name alone, in the type of the object behind the value.
        // The parameters play no part in the choice.
        const MemberInfo* found = object.Target().Type().FindMethod(method.Get());
        if (!found) {
            Log::Info("Selected method {0} not found", method.Get());
            return;
        }
        std::vector<Value> arguments{parameter1.Get(), parameter2.Get(), parameter3.Get()};
        // The remaining arguments close up, so a parameter's place is not kept: with `parameter2`
        // empty, `parameter3` becomes the second argument. An empty value can therefore not be
        // passed on purpose.
        std::erase_if(arguments, [](const Value& argument) { return argument.IsEmpty(); });
        found->Invoke(object.Target(), arguments);
    }

    ObjectSharedVariable selectedObject;
    StringSharedVariable method;
    ObjectSharedVariable parameter1;
    ObjectSharedVariable parameter2;
    ObjectSharedVariable parameter3;
};

KORVATH_DESCRIBE(InvokeMethodTaskNode) {
    type.Field("selectedObject", &Self::selectedObject)
        .Field("method", &Self::method)
        .Field("parameter1", &Self::parameter1)
        .Field("parameter2", &Self::parameter2)
        .Field("parameter3", &Self::parameter3);
}

} // namespace korvath
