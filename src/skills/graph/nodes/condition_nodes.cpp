/*
 * Answers the yes-or-no questions on which a skill graph branches. Each concrete node supplies a
 * ConditionResult that reads its variables when asked, and leaves acting on the answer to its base
 * class. The bases also settle when a node may launch: those under OpenEndedConditionTaskNode need
 * only a node on the branch they would take, while the rest keep the rule of ConditionTaskNode.
 * Several conditions test for missing input and then give a plain answer, mostly false, instead of
 * failing.
 */
#include "engine/reflection/describe.h"
#include "skills/graph/math_utility.h"
#include "skills/graph/skill_context.h"
#include "skills/graph/skill_context_utility.h"
#include "skills/search/unit_searcher.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/damage_object.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

using namespace SkillContextUtility;

struct CompareValuesTaskNode : ConditionTaskNode {
    std::string_view Description() const override { return "Compares values"; }
};

/// A condition that can launch whenever the branch that it would take leads somewhere.
struct OpenEndedConditionTaskNode : ConditionTaskNode {
    bool IsAvailableToStart() final { return Next() != nullptr; }
};

struct CompareButtonStateTaskNode final : CompareValuesTaskNode {
    bool ConditionResult() override { return value1.Get() == value2.Get(); }

    ButtonStateSharedVariable value1;
    ButtonStateSharedVariable value2;
};

KORVATH_DESCRIBE(CompareButtonStateTaskNode) {
    type.Field("value1", &Self::value1).Field("value2", &Self::value2);
}

template <class Number>
struct CompareNumbersTaskNode final : CompareValuesTaskNode {
    bool ConditionResult() override {
        // Integers are compared as floats too, which hold whole numbers exactly only up to
        // 16777216: 16777217 is rounded to 16777216 and so counts as Equal to it.
        return MathUtility::Compare(static_cast<float>(value1.Get()),
                                    static_cast<float>(value2.Get()), logicOperator);
    }

    GenericSharedVariable<Number> value1;
    GenericSharedVariable<Number> value2;
    LogicOperator logicOperator = LogicOperator::Equal;
};

using CompareFloatTaskNode = CompareNumbersTaskNode<float>;
using CompareIntegerTaskNode = CompareNumbersTaskNode<int>;

KORVATH_DESCRIBE(CompareFloatTaskNode) {
    type.Field("value1", &Self::value1)
        .Field("value2", &Self::value2)
        .Field("logicOperator", &Self::logicOperator);
}

KORVATH_DESCRIBE(CompareIntegerTaskNode) {
    type.Field("value1", &Self::value1)
        .Field("value2", &Self::value2)
        .Field("logicOperator", &Self::logicOperator);
}

struct CompareIsNullTaskNode final : CompareValuesTaskNode {
    // Comparing two bools with != flips the answer when negate is set: an empty value gives true,
    // or false with negate, and a filled one the reverse.
    bool ConditionResult() override { return value.Get().IsEmpty() != negate.Get(); }

    ObjectSharedVariable value;
    BoolSharedVariable negate;
};

KORVATH_DESCRIBE(CompareIsNullTaskNode) {
    // The field and the member differ in name because not is a reserved word in C++.
    type.Field("value", &Self::value).Field("not", &Self::negate);
}

/// A text that was never given equals nothing, not even another such.
struct CompareStringsTaskNode final : CompareValuesTaskNode {
    bool ConditionResult() override {
        // One test for empty is enough: if the first text is filled and the two are equal, the
        // second is filled too.
        return !_value1.Get().empty() && _value1.Get() == _value2.Get();
    }

    StringSharedVariable _value1;
    StringSharedVariable _value2;
};

KORVATH_DESCRIBE(CompareStringsTaskNode) {
    type.Field("value1", &Self::_value1).Field("value2", &Self::_value2);
}

struct CompareTaskNode final : CompareValuesTaskNode {
    bool ConditionResult() override { return AreEqual(_value1.Get(), _value2.Get()); }

    ObjectSharedVariable _value1;
    ObjectSharedVariable _value2;
};

KORVATH_DESCRIBE(CompareTaskNode) {
    type.Field("value1", &Self::_value1).Field("value2", &Self::_value2);
}

struct CompareVector2TaskNode final : CompareValuesTaskNode {
    bool ConditionResult() override {
        constexpr float Tolerance = 0.001f;
        const Vec2 difference = value2.Get() - value1.Get();
        // Each axis is judged by itself, so small rounding differences still count as equal: (1,
        // 1) matches (1.0005, 1.0005) but not (1.002, 1).
        return std::abs(difference.x) < Tolerance && std::abs(difference.y) < Tolerance;
    }

    Vector2SharedVariable value1;
    Vector2SharedVariable value2;
};

KORVATH_DESCRIBE(CompareVector2TaskNode) {
    type.Field("value1", &Self::value1).Field("value2", &Self::value2);
}

struct BoolConditionTaskNode final : OpenEndedConditionTaskNode {
    bool ConditionResult() override { return value.Get() != notOperator; }

    BoolSharedVariable value;
    bool notOperator = false;
};

KORVATH_DESCRIBE(BoolConditionTaskNode) {
    type.Field("value", &Self::value).Field("notOperator", &Self::notOperator);
}

/// What is not a list counts as empty.
struct IsEmptyArrayConditionTaskNode final : OpenEndedConditionTaskNode {
    bool ConditionResult() override {
        const std::optional<std::vector<Value>> list = AsList(array.Get());
        // The test for a missing list must come first, because reading through an empty optional
        // is undefined.
        return !list || list->empty();
    }

    ObjectSharedVariable array;
};

KORVATH_DESCRIBE(IsEmptyArrayConditionTaskNode) {
    type.Field("array", &Self::array);
}

struct IsListContainsElementConditionTaskNode final : OpenEndedConditionTaskNode {
    bool ConditionResult() override {
        const std::optional<std::vector<Value>> list = AsList(array.Get());
        const Value wanted = element.Get();
        // What is not a list contains nothing, which agrees with IsEmptyArrayConditionTaskNode
        // calling it empty. An empty list gives false as well.
        return list && std::ranges::any_of(
                           *list, [&](const Value& each) { return AreEqual(each, wanted); });
    }

    ObjectSharedVariable array;
    ObjectSharedVariable element;
};

KORVATH_DESCRIBE(IsListContainsElementConditionTaskNode) {
    type.Field("array", &Self::array).Field("element", &Self::element);
}

struct TaskRunningConditionTaskNode final : OpenEndedConditionTaskNode {
    bool ConditionResult() override {
        // The port serves to ask about the node behind it, and an unconnected one gives false. The
        // loop search in CheckSkillGraph does not follow a port named "task", so this link may
        // point back to an earlier node.
        const ISkillTaskNode* node = GetOutputNode(task.Name());
        return node && node->IsRunning();
    }

    OutputPort task;
};

KORVATH_DESCRIBE(TaskRunningConditionTaskNode) {
    type.Field("task", &Self::task);
}

/// Whether the node at its own "trueResult" is running in another chain.
struct TaskStartedConditionTaskNode final : OpenEndedConditionTaskNode {
    bool ConditionResult() override {
        // The node asked about is also the one that the true branch leads to. With nothing
        // connected there, the answer is false.
        const ISkillTaskNode* node = GetOutputNode(trueResult.Name());
        return node && node->IsRunning();
    }
};

KORVATH_DESCRIBE(TaskStartedConditionTaskNode) {}

struct HasDamageAttributeTaskNode final : ConditionTaskNode {
    // No damage gives false, and must be tested first because the second part reads through the
    // pointer.
    bool ConditionResult() override { return damage.Get() && damage->data.Has(attribute.Get()); }

    DamageSharedVariable damage;
    DamageAttributeSharedVariable attribute;
};

KORVATH_DESCRIBE(HasDamageAttributeTaskNode) {
    type.Field("damage", &Self::damage).Field("attribute", &Self::attribute);
}

struct HasDeadUnitsTaskNode final : ConditionTaskNode {
    bool ConditionResult() override {
        // A unit counts while it is marked as dying. An empty handle is skipped, so a unit that no
        // longer exists does not make this true, and neither does an empty list.
        return std::ranges::any_of(
            units.Get(), [](Handle<IUnit> unit) { return unit && unit->Has(attr::Dying); });
    }

    UnitListSharedVariable units;
};

KORVATH_DESCRIBE(HasDeadUnitsTaskNode) {
    type.Field("units", &Self::units);
}

struct IsUnitPassConditionTaskNode final : ConditionTaskNode {
    bool ConditionResult() override {
        // Without a unit or a preset the answer is false, so a node that was given no preset never
        // passes.
        return unit.Get() && conditionPreset && conditionPreset->Condition.IsPassed(*unit.Get());
    }

    AssetRef<UnitConditionPreset> conditionPreset;
    UnitSharedVariable unit;
};

KORVATH_DESCRIBE(IsUnitPassConditionTaskNode) {
    type.Field("conditionPreset", &Self::conditionPreset).Field("unit", &Self::unit);
}

/// Whether the target lies in a search's volume, as the unit sees it.
struct IsUnitValidTaskNode final : ConditionTaskNode {
    bool ConditionResult() override {
        if (!Unit.Get() || !Target.Get() || !SearchConfig.Get()) {
            return false;
        }
        const auto& ranking =
            Context().Launcher()->ConfigProvider()->Require<TargetsSearchConfig>();
        // The scanner is handed a list of the target alone, so a result that is not empty means
        // that the target passed. This way the check follows the same rules as a real search with
        // this configuration.
        return !SearchConfig->GetScanner(ranking)->GetTargets(*Unit.Get(), {Target.Get()}).empty();
    }

    UnitSharedVariable Unit;
    UnitSharedVariable Target;
    SearchUnitConfigSharedVariable SearchConfig;
};

KORVATH_DESCRIBE(IsUnitValidTaskNode) {
    type.Field("Unit", &Self::Unit)
        .Field("Target", &Self::Target)
        .Field("SearchConfig", &Self::SearchConfig);
}

} // namespace korvath
