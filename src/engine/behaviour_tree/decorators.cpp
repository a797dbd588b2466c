// The tasks that run one child.
#include "engine/behaviour_tree/behaviour_tree.h"
#include "engine/behaviour_tree/tree_reader.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace korvath {

namespace tree_tasks {

using enum BehaviourStatus;

// The base of the tasks that wrap one child and change when it is ticked or what its answer means.
// Questions about conditions go straight to the child, so a condition keeps its power to abort
// when it is wrapped.
class Decorator : public BehaviourTask {
public:
    bool HasConditionChanged() override { return _child->HasConditionChanged(); }
    bool AbortsLowerPriority() const override { return _child->AbortsLowerPriority(); }

protected:
    // Needed when the decorator ends while its child is still running, as when TimeLimit fails
    // without ticking it.
    void OnEnd() override { _child->Abort(); }

    std::unique_ptr<BehaviourTask> _child;

private:
    KORVATH_REFLECTED;

    void Validate() const {
        if (!_child) {
            throw std::invalid_argument("a decorator needs a \"child\"");
        }
    }
};

class Inverter final : public Decorator {
    BehaviourStatus OnUpdate() override {
        // Running has to be passed on by itself: the test for Failure alone would turn it into a
        // Failure and end the child early.
        const BehaviourStatus answer = _child->Tick();
        return answer == Running ? Running : SuccessIf(answer == Failure);
    }
};

class ReturnSuccess final : public Decorator {
    BehaviourStatus OnUpdate() override { return _child->Tick() == Running ? Running : Success; }
};

class ReturnFailure final : public Decorator {
    BehaviourStatus OnUpdate() override { return _child->Tick() == Running ? Running : Failure; }
};

class UntilSuccess final : public Decorator {
    // A Failure becomes Running, so the child is ticked again in the next tick. This task never
    // fails.
    BehaviourStatus OnUpdate() override { return _child->Tick() == Success ? Success : Running; }
};

class UntilFailure final : public Decorator {
    // The child's Failure is what it waits for, and so is reported as Success. A Success of the
    // child only leads to another run.
    BehaviourStatus OnUpdate() override { return _child->Tick() == Failure ? Success : Running; }
};

class Repeater final : public Decorator {
    KORVATH_REFLECTED;

    void OnStart() override { _runs = 0; }

    BehaviourStatus OnUpdate() override {
        const BehaviourStatus answer = _child->Tick();
        if (answer == Running) {
            return Running;
        }
        // The count is tested first, so _runs stays at 0 when the repeats are endless, which a
        // negative count also means. With a count of 3, the first two finished runs answer Running
        // and the third gives the child's own answer. With _endOnFailure, a failed run ends it
        // sooner.
        const bool isLast = _count.Value() > 0 && ++_runs >= _count.Value();
        return isLast || (answer == Failure && _endOnFailure) ? answer : Running;
    }

    Shared<int> _count; ///< For ever when 0.
    bool _endOnFailure = false;
    int _runs = 0;
};

class TimeLimit final : public Decorator {
    KORVATH_REFLECTED;

    void OnStart() override { _secondsLeft = _seconds.Value(); }

    BehaviourStatus OnUpdate() override {
        // Checked before the time is taken off, so the tick that uses up the limit still reaches
        // the child. With 1 second and ticks of 0.4, three ticks run it (0.6, 0.2, -0.2 left) and
        // the fourth fails.
        if (_secondsLeft < 0.0f) {
            return Failure;
        }
        _secondsLeft -= Time::Delta();
        return _child->Tick();
    }

    Shared<float> _seconds;
    float _secondsLeft = 0.0f;
};

class Cooldown final : public Decorator {
    KORVATH_REFLECTED;

    bool IsReady() const { return Time::Now() >= _readyAt; }

    bool HasConditionChanged() override {
        // While time remains, nothing counts as a change. Once it is over, an earlier refusal is
        // itself the change, and the child need not be asked.
        return IsReady() && (_refused || _child->HasConditionChanged());
    }

    BehaviourStatus OnUpdate() override {
        _refused = !IsReady();
        const BehaviourStatus answer = _refused ? Failure : _child->Tick();
        // Only a Success starts the wait; a Failure or an abort leaves the child ready to run
        // again at once.
        if (answer == Success) {
            _readyAt = Time::Now() + _seconds.Value();
        }
        return answer;
    }

    Shared<float> _seconds;
    // Not reset when the task starts, so the wait carries over from one run to the next.
    double _readyAt = 0.0;
    bool _refused = false;
};

/// Another tree, in place. It shares the variables of the tree that uses it.
class Subtree final : public Decorator {
public:
    void ReadData(const Json& json, DataReader& reader) {
        reader.AllowOnly(json, {"tree"});
        AssetRef<BehaviourTreeAsset> tree;
        reader.ReadMember(json, "tree", tree);
        const std::string stepName = "(" + tree.Id() + ")";
        const DataReader::Step step(reader, stepName);
        // Without a tree the child stays null, the state that Validate rejects. ReadRoot is called
        // on the reader already at work, which puts the variables and tasks of the inner tree into
        // the same instance and lets it notice a tree that contains itself.
        if (tree) {
            _child = TreeReader::Of(reader).ReadRoot(tree->Data());
        }
    }

private:
    BehaviourStatus OnUpdate() override { return _child->Tick(); }
};

} // namespace tree_tasks

KORVATH_DESCRIBE(tree_tasks::Decorator) {
    type.Field("child", &Self::_child).Validate(&Self::Validate);
}

KORVATH_DESCRIBE(tree_tasks::Inverter) {}
KORVATH_DESCRIBE(tree_tasks::ReturnSuccess) {}
KORVATH_DESCRIBE(tree_tasks::ReturnFailure) {}
KORVATH_DESCRIBE(tree_tasks::UntilSuccess) {}
KORVATH_DESCRIBE(tree_tasks::UntilFailure) {}
KORVATH_DESCRIBE(tree_tasks::Subtree) {}

KORVATH_DESCRIBE(tree_tasks::Repeater) {
    type.Field("count", &Self::_count).Field("endOnFailure", &Self::_endOnFailure);
}

KORVATH_DESCRIBE(tree_tasks::TimeLimit) {
    type.Field("seconds", &Self::_seconds);
}

KORVATH_DESCRIBE(tree_tasks::Cooldown) {
    type.Field("seconds", &Self::_seconds);
}

} // namespace korvath
