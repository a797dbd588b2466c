/*
 * Computes numbers and copies flags between shared variables, each node doing its work at once in
 * OnEnter. The float and integer nodes share one choice of operator and one calculation in
 * MathUtility, which works on floats.
 */
#include "engine/reflection/describe.h"
#include "skills/graph/math_utility.h"
#include "skills/graph/task_node.h"

namespace korvath {

struct NumberOperationTaskNode : TwoSideSkillNode {
    MathOperator action = MathOperator::Set;
};

KORVATH_DESCRIBE(NumberOperationTaskNode) {
    type.Field("action", &Self::action);
}

struct FloatOperationTaskNode final : NumberOperationTaskNode {
    void OnEnter() override {
        // Both inputs are read before the output is written, so the same variable can serve as
        // input and output, as in a running total.
        _output.Set(MathUtility::Operation(_value1.Get(), _value2.Get(), action));
    }

    FloatSharedVariable _value1;
    FloatSharedVariable _value2;
    FloatSharedVariable _output;
};

KORVATH_DESCRIBE(FloatOperationTaskNode) {
    type.Field("value1", &Self::_value1)
        .Field("value2", &Self::_value2)
        .Field("output", &Self::_output);
}

struct IntegerOperationTaskNode final : NumberOperationTaskNode {
    void OnEnter() override {
        // The calculation goes through float, which holds whole numbers exactly only up to
        // 16777216; 16777217 becomes 16777216. The result passes through Truncate before it is
        // stored as an integer.
        const auto first = static_cast<float>(_value1.Get());
        const auto second = static_cast<float>(_value2.Get());
        _output.Set(MathUtility::Truncate(MathUtility::Operation(first, second, action)));
    }

    IntSharedVariable _value1;
    IntSharedVariable _value2;
    IntSharedVariable _output;
};

KORVATH_DESCRIBE(IntegerOperationTaskNode) {
    type.Field("value1", &Self::_value1)
        .Field("value2", &Self::_value2)
        .Field("output", &Self::_output);
}

struct SetBool final : TwoSideSkillNode {
    void OnEnter() override { outputValue.Set(boolValue.Get()); }

    BoolSharedVariable boolValue;
    BoolSharedVariable outputValue;
};

KORVATH_DESCRIBE(SetBool) {
    type.Field("boolValue", &Self::boolValue).Field("outputValue", &Self::outputValue);
}

} // namespace korvath
