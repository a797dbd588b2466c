// The tasks that run several children.
#include "engine/behaviour_tree/behaviour_task.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"

namespace korvath {

namespace tree_tasks {

using enum BehaviourStatus;

/// Whose running task a change in a composite's conditions may cut short.
enum class AbortMode { None, Self, LowerPriority, Both };

class Composite : public BehaviourTask {
protected:
    void OnEnd() override {
        for (const std::unique_ptr<BehaviourTask>& child : _children) {
            child->Abort();
        }
    }

    std::vector<std::unique_ptr<BehaviourTask>> _children;

private:
    KORVATH_REFLECTED;

    void Validate() const {
        if (_children.empty() ||
            std::ranges::count(_children, std::unique_ptr<BehaviourTask>()) > 0) {
            throw std::invalid_argument("a composite needs \"children\", and none may be null");
        }
    }
};

/// Runs its children in turn for as long as they give one answer.
class Series : public Composite {
public:
    bool AbortsLowerPriority() const override {
        return _abort == AbortMode::LowerPriority || _abort == AbortMode::Both;
    }

    bool HasConditionChanged() override {
        const std::size_t reached = std::min(_current + 1, _children.size());
        return AbortsLowerPriority() && FirstChanged(reached, true) < reached;
    }

protected:
    explicit Series(BehaviourStatus goOnAfter) : _goOnAfter(goOnAfter) {}

    void OnStart() override { _current = 0; }

    /// Only the child it stands at can still be running, unless a check of conditions has left
    /// another one running (or was cut short by an error): then it ends them all.
    void OnEnd() override {
        if (std::exchange(_othersMayRun, false)) {
            Composite::OnEnd();
        } else if (_current < _children.size()) {
            _children[_current]->Abort();
        }
    }

    BehaviourStatus OnUpdate() override {
        const bool watchesOwn = _abort == AbortMode::Self || _abort == AbortMode::Both;
        if (const std::size_t changed = FirstChanged(_current, watchesOwn); changed < _current) {
            _children[_current]->Abort();
            _current = changed;
        }
        for (; _current < _children.size(); ++_current) {
            if (const BehaviourStatus answer = _children[_current]->Tick(); answer != _goOnAfter) {
                return answer;
            }
        }
        return _goOnAfter;
    }

private:
    KORVATH_REFLECTED;

    /// The first of the first `count` children whose condition has changed; `count` if none has.
    std::size_t FirstChanged(std::size_t count, bool includeOwnConditions) {
        for (std::size_t index = 0; index < count; ++index) {
            BehaviourTask& child = *_children[index];
            if (includeOwnConditions || child.AbortsLowerPriority()) {
                // Asking may tick the child, and a condition may answer that it is still running.
                const bool othersMayRun = std::exchange(_othersMayRun, true);
                const bool changed = child.HasConditionChanged();
                _othersMayRun = othersMayRun || child.IsRunning();
                if (changed) {
                    return index;
                }
            }
        }
        return count;
    }

    BehaviourStatus _goOnAfter;
    AbortMode _abort = AbortMode::None;
    std::size_t _current = 0;
    bool _othersMayRun = false;
};

struct Sequence final : Series {
    Sequence() : Series(Success) {}
};

struct Selector : Series {
    Selector() : Series(Failure) {}
};

class RandomSelector final : public Selector {
    void OnStart() override {
        for (std::size_t left = _children.size(); left > 1; --left) {
            std::swap(_children[left - 1], _children[Random::Shared().Index(left)]);
        }
        Selector::OnStart();
    }
};

/// Runs all its children in each tick, until one gives a decisive answer or all have ended.
class Concurrent : public Composite {
protected:
    virtual bool IsDecisive(BehaviourStatus answer) const = 0;

private:
    void OnStart() override { _isFirstTick = true; }

    BehaviourStatus OnUpdate() override {
        const bool isFirstTick = std::exchange(_isFirstTick, false);
        bool anyRunning = false;
        for (const std::unique_ptr<BehaviourTask>& child : _children) {
            if (!isFirstTick && !child->IsRunning()) {
                continue;
            }
            const BehaviourStatus answer = child->Tick();
            if (answer == Running) {
                anyRunning = true;
            } else if (IsDecisive(answer)) {
                return answer;
            }
        }
        return anyRunning ? Running : SuccessIf(IsDecisive(Failure));
    }

    bool _isFirstTick = true;
};

class Parallel final : public Concurrent {
    bool IsDecisive(BehaviourStatus answer) const override { return answer == Failure; }
};

class ParallelSelector final : public Concurrent {
    bool IsDecisive(BehaviourStatus answer) const override { return answer == Success; }
};

class Race final : public Concurrent {
    bool IsDecisive(BehaviourStatus) const override { return true; }
};

} // namespace tree_tasks

KORVATH_ENUM(tree_tasks::AbortMode, None, Self, LowerPriority, Both);

KORVATH_DESCRIBE(tree_tasks::Composite) {
    type.Field("children", &Self::_children).Validate(&Self::Validate);
}

KORVATH_DESCRIBE(tree_tasks::Series) {
    type.Field("abort", &Self::_abort);
}

KORVATH_DESCRIBE(tree_tasks::Sequence) {}
KORVATH_DESCRIBE(tree_tasks::Selector) {}
KORVATH_DESCRIBE(tree_tasks::RandomSelector) {}
KORVATH_DESCRIBE(tree_tasks::Parallel) {}
KORVATH_DESCRIBE(tree_tasks::ParallelSelector) {}
KORVATH_DESCRIBE(tree_tasks::Race) {}

} // namespace korvath
