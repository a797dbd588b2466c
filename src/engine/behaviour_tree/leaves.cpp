// The actions and conditions that every tree can use.
#include "engine/behaviour_tree/behaviour_tree.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

#include <bit>

namespace korvath {

namespace tree_tasks {

using enum BehaviourStatus;

// Never ends by itself: it holds its place in the tree until something aborts it.
class Idle final : public BehaviourAction {
    BehaviourStatus OnUpdate() override { return Running; }
};

class Wait final : public BehaviourAction {
    KORVATH_REFLECTED;

    void OnStart() override {
        // The length is chosen once for each start. A maximum that is not above the least time is
        // ignored, so 2 seconds with a maximum of 1 waits for 2.
        const float least = _seconds.Value();
        _secondsLeft = _maxSeconds.Value() > least
                           ? Random::Shared().Range(least, _maxSeconds.Value())
                           : least;
    }

    BehaviourStatus OnUpdate() override {
        // Checked before the time is taken off, so a wait of 1 second with ticks of 0.4 answers
        // Running three times (0.6, 0.2, -0.2 left) and succeeds in the fourth. A wait of 0 or
        // less succeeds in its first tick.
        if (_secondsLeft <= 0.0f) {
            return Success;
        }
        _secondsLeft -= Time::Delta();
        return Running;
    }

    Shared<float> _seconds;
    Shared<float> _maxSeconds;
    float _secondsLeft = 0.0f;
};

class SetVariable final : public BehaviourAction {
    KORVATH_REFLECTED;

    BehaviourStatus OnUpdate() override {
        _variable.Assign(_value);
        return Success;
    }

    // The target has to be tied to a variable of the tree, as a plain constant would give the
    // assignment nowhere to go that other tasks could see. The value may be either.
    void Validate() const {
        if (!_variable.IsShared()) {
            throw std::invalid_argument("\"variable\" must name one, as \"@Name\"");
        }
    }

    SharedValue _variable;
    SharedValue _value;
};

class Increment final : public BehaviourAction {
    KORVATH_REFLECTED;

    BehaviourStatus OnUpdate() override {
        // Both sides are read anew in each tick, so the step may itself be a variable; a negative
        // one counts down.
        _variable.SetValue(_variable.Value() + _by.Value());
        return Success;
    }

    Shared<int> _variable;
    Shared<int> _by = 1;
};

class StorePosition final : public BehaviourAction {
    KORVATH_REFLECTED;

    BehaviourStatus OnUpdate() override {
        // The task's own object is used only when no variable is named. A named variable that
        // holds no object does not fall back to it: the task then fails and leaves the target as
        // it was.
        const Handle<SceneObject> object = _object.IsShared() ? _object.Value() : Object();
        if (object) {
            _variable.SetValue(object->Position());
        }
        return SuccessIf(static_cast<bool>(object));
    }

    Shared<Handle<SceneObject>> _object;
    Shared<Vec3> _variable;
};

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// Compares a variable with a constant or another variable by their Json forms. It keeps both forms
// and the last answer, so that a tick in which neither side has changed costs no writing and no
// comparing.
class Compare final : public BehaviourCondition {
    KORVATH_REFLECTED;

    /// A side as data would give it, kept from the last tick while it is the same true-or-false
    /// value or number.
    struct Side {
        const TypeInfo* keptType = nullptr; ///< Null while nothing is kept.
        // The truth as 0 or 1, or the bit pattern of the float; keptType tells which.
        std::uint32_t bits = 0;
        Json written;
        /// The variable's storage and type, once it has a type: from then on it keeps both.
        const TypeInfo* heldType = nullptr;
        const void* heldAddress = nullptr;
    };

    BehaviourStatus OnUpdate() override {
        // While neither side is written anew, the answer is the one of the last tick.
        bool isNew = !_hasAnswer;
        // Both sides are asked in every tick, even if the first is new, so that neither falls
        // behind. Each needs a Side of its own, because the references returned may point into it.
        const Json& left = Written(_variable, _left, isNew);
        const Json& right = Written(_value, _right, isNew);
        if (isNew) {
            _answer = Holds(left, right);
            _hasAnswer = true;
        }
        return SuccessIf(_answer);
    }

    /// Comparisons are asked every tick, mostly of a value that seldom changes, and writing a float
    /// takes it through its shortest digits. Sets `isNew` when what it gives is not what it gave
    /// last time.
    static const Json& Written(const SharedValue& value, Side& side, bool& isNew) {
        const TreeVariable* variable = value.Variable();
        if (!variable) {
            // A constant never sets isNew. Two constants are therefore compared once, in the first
            // tick, which _hasAnswer forces.
            return value.Constant();
        }
        // Asked again in each tick until the variable holds something. After that the value is
        // read straight through the kept address, which relies on the variable never moving its
        // storage or changing its type.
        if (!side.heldType) {
            if (const ObjectRef held = variable->Get().Held()) {
                side.heldType = &held.Type();
                side.heldAddress = held.Address();
            }
        }
        const TypeInfo* type = side.heldType;
        if (type == &TypeOf<bool>()) {
            const bool truth = *static_cast<const bool*>(side.heldAddress);
            // The type is tested as well because bits starts at 0, which is also what false gives:
            // without it, a first false would never be written.
            if (side.keptType != type || side.bits != static_cast<std::uint32_t>(truth)) {
                side.keptType = type;
                side.bits = truth;
                side.written = Json(truth);
                isNew = true;
            }
            return side.written;
        }
        if (type == &TypeOf<float>()) {
            const float number = *static_cast<const float*>(side.heldAddress);
            // Bits are compared, not numbers, so a NaN that stays the same counts as unchanged,
            // although it is unequal to itself. 0.0 and -0.0 count as different, which costs only
            // one more comparison.
            if (side.keptType != type || side.bits != std::bit_cast<std::uint32_t>(number)) {
                side.keptType = type;
                side.bits = std::bit_cast<std::uint32_t>(number);
                side.written = Json(number);
                isNew = true;
            }
            return side.written;
        }
        // Every other type, int included, and a variable without a type yet are written and
        // compared anew in each tick, as nothing cheap is kept to tell whether they changed.
        side.keptType = nullptr;
        side.written = value.AsJson();
        isNew = true;
        return side.written;
    }

    bool Holds(const Json& left, const Json& right) const {
        // Equal and NotEqual compare the Json values as they are, while the ordering cases go
        // through AsDouble and so are meant for numbers.
        switch (_comparison) {
        case Comparison::Equal:
            return left == right;
        case Comparison::NotEqual:
            return left != right;
        case Comparison::Less:
            return left.AsDouble() < right.AsDouble();
        case Comparison::LessOrEqual:
            return left.AsDouble() <= right.AsDouble();
        case Comparison::Greater:
            return left.AsDouble() > right.AsDouble();
        case Comparison::GreaterOrEqual:
            return left.AsDouble() >= right.AsDouble();
        }
        // Reached only if _comparison holds none of the named values.
        return false;
    }

    SharedValue _variable;
    Comparison _comparison = Comparison::Equal;
    SharedValue _value;
    Side _left;
    Side _right;
    // Not cleared when the task starts again, so the kept answer also serves later runs.
    bool _hasAnswer = false;
    bool _answer = false;
};

class HasValue final : public BehaviourCondition {
    KORVATH_REFLECTED;

    BehaviourStatus OnUpdate() override { return SuccessIf(!_variable.IsEmpty()); }

    SharedValue _variable;
};

class TimeReached final : public BehaviourCondition {
    KORVATH_REFLECTED;

    // The time is read in each tick, so a variable can move it while the tree runs. The exact
    // moment counts as reached.
    BehaviourStatus OnUpdate() override { return SuccessIf(Time::Now() >= _time.Value()); }

    Shared<float> _time;
};

class Chance final : public BehaviourCondition {
    KORVATH_REFLECTED;

    // Rolling again in every tick would soon abort whatever it guards.
    bool HasConditionChanged() override { return false; }
    BehaviourStatus OnUpdate() override {
        // The comparison is strict: with a probability of 0.25, a roll of 0.2 succeeds and one of
        // 0.25 fails.
        return SuccessIf(Random::Shared().Value() < _probability.Value());
    }

    Shared<float> _probability = 0.5f;
};

// Each tick that has the event counts as a change, not just the first. In a Sequence that aborts
// itself, a second event therefore cuts short the branch that the first one started, and begins it
// again.
class HasReceivedEvent final : public BehaviourCondition {
    KORVATH_REFLECTED;

    // An event is gone by the next tick, which must not abort the branch that it started.
    bool HasConditionChanged() override { return Tree().HasReceived(_event); }
    BehaviourStatus OnUpdate() override { return SuccessIf(Tree().HasReceived(_event)); }

    std::string _event;
};

} // namespace tree_tasks

KORVATH_ENUM(tree_tasks::Comparison, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual);

KORVATH_DESCRIBE(tree_tasks::Idle) {}

KORVATH_DESCRIBE(tree_tasks::Wait) {
    type.Field("seconds", &Self::_seconds).Field("maxSeconds", &Self::_maxSeconds);
}

KORVATH_DESCRIBE(tree_tasks::SetVariable) {
    type.Field("variable", &Self::_variable)
        .Field("value", &Self::_value)
        .Validate(&Self::Validate);
}

KORVATH_DESCRIBE(tree_tasks::Increment) {
    type.Field("variable", &Self::_variable).Field("by", &Self::_by);
}

KORVATH_DESCRIBE(tree_tasks::StorePosition) {
    type.Field("object", &Self::_object).Field("variable", &Self::_variable);
}

// In data this reads almost as a phrase: "variable": "@Health", "is": "Less", "value": 10 succeeds
// while Health is below 10.
KORVATH_DESCRIBE(tree_tasks::Compare) {
    type.Field("variable", &Self::_variable)
        .Field("is", &Self::_comparison)
        .Field("value", &Self::_value);
}

KORVATH_DESCRIBE(tree_tasks::HasValue) {
    type.Field("variable", &Self::_variable);
}

KORVATH_DESCRIBE(tree_tasks::TimeReached) {
    type.Field("time", &Self::_time);
}

KORVATH_DESCRIBE(tree_tasks::Chance) {
    type.Field("probability", &Self::_probability);
}

KORVATH_DESCRIBE(tree_tasks::HasReceivedEvent) {
    type.Field("event", &Self::_event);
}

} // namespace korvath
