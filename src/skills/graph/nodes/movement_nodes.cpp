/*
 * Moves scene objects in tasks that run beside the skill's chain. Entering a node starts its Move
 * routine through MoveAndKeepFailure, and OnUpdate holds the chain until that task ends, then
 * passes on any failure it kept. Each kind of movement supplies Move and a Position that other
 * nodes can ask for. Positions come from providers through ports, so a moving start, target or
 * waypoint is followed while the object is under way.
 */
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "skills/graph/nodes/movement_task_node.h"
#include "skills/graph/nodes/provider_nodes.h"

namespace korvath {

// Nodes that move an object between the points that providers give, asking them anew at each step.

Routine MovementTaskNode::OnUpdate() {
    while (_moveTask.IsRunning()) {
        co_await NextFrame();
    }
    // An exception in the separate task would not reach the waiting chain by itself, so it is kept
    // there and thrown again here, once the task has stopped.
    if (_failure) {
        std::rethrow_exception(_failure);
    }
}

// A speed of 4 in a frame of 0.02 seconds gives a step of 0.08. The throw inside Move ends up in
// _failure, and so fails the chain.
float MovementTaskNode::StepAt(float speed) {
    if (speed <= 0.0f) {
        throw std::invalid_argument("An object with no speed would never arrive");
    }
    return Time::Delta() * speed;
}

void MovementTaskNode::OnEnter() {
    // Cleared before the task starts, so that a failure of an earlier run is not thrown again and
    // one from the new run is not wiped out.
    _failure = nullptr;
    _moveTask = _tasks.Start(MoveAndKeepFailure());
}

Routine MovementTaskNode::MoveAndKeepFailure() {
    try {
        co_await Move();
    } catch (const std::exception&) {
        _failure = std::current_exception();
    }
}

KORVATH_DESCRIBE(MovementTaskNode) {
    type.Field("movedObject", &Self::movedObject);
}

/// From one point to another in a fixed time.
struct MoveByCurveTaskNode final : MovementTaskNode {
    Vec3 Position() const override { return _position; }

    Routine Move() override {
        const float seconds = duration.Get();
        float progress = 0.0f;
        // With a duration of 0.5 and frames of 0.2 seconds, progress goes 0, 0.4, 0.8, 1. A
        // duration of 0 or less gives 1 on the first pass, which also avoids the division.
        for (float elapsed = 0.0f; progress < 1.0f; elapsed += Time::Delta()) {
            progress = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
            Place(progress);
            co_await EndOfFrame();
        }
        // Places the object once more after the last wait, since the target may have moved during
        // it.
        Place(progress);
    }

    OutputPort startPosition;
    OutputPort targetPosition;
    FloatSharedVariable duration;
    CurveSharedVariable curve;

private:
    void Place(float progress) {
        // The curve turns progress into the share of the way, so the object ends on the target
        // only if the curve gives 1 at 1.
        _position = Lerp(PositionAt(startPosition), PositionAt(targetPosition),
                         curve.Get().Evaluate(progress));
        movedObject->SetPosition(_position);
    }

    Vec3 _position;
};

KORVATH_DESCRIBE(MoveByCurveTaskNode) {
    type.Field("startPosition", &Self::startPosition)
        .Field("targetPosition", &Self::targetPosition)
        .Field("duration", &Self::duration)
        .Field("curve", &Self::curve);
}

/// At a constant speed from where it is to the start point, and on to the target. It may stop up to
/// one step short of each.
struct MoveToTargetTaskNode : MovementTaskNode {
    Vec3 Position() const final { return _objectCurrentPosition.Get(); }

    Routine Move() final {
        const float metresPerSecond = speed.Get();
        const Path between = PointsBetween();
        // These are plain pointers; `between` owns the points of the path and must live as long as
        // the loop below.
        std::vector<const IPositionProvider*> waypoints{&NodeAt<IPositionProvider>(startPosition)};
        for (const auto& point : between) {
            waypoints.push_back(point.get());
        }
        waypoints.push_back(&NodeAt<IPositionProvider>(targetPosition));

        _objectCurrentPosition.Set(movedObject->Position());
        for (const IPositionProvider* waypoint : waypoints) {
            // The wait comes first, so every waypoint costs at least one frame and one step, even
            // when the object is already there.
            do {
                co_await EndOfFrame();
            } while (!StepTowards(waypoint->Position(), StepAt(metresPerSecond)));
        }
    }

    virtual Path PointsBetween() const { return {}; }

    OutputPort startPosition;
    OutputPort targetPosition;
    FloatSharedVariable speed;
    Vector3SharedVariable _objectCurrentPosition;

private:
    bool StepTowards(Vec3 point, float step) {
        // Steps from the shared variable and not from the object's own position, so writing to
        // that variable elsewhere shifts the movement.
        _objectCurrentPosition.Set(MoveTowards(Position(), point, step));
        movedObject->SetPosition(Position());
        // Counts as arrival within one step. From 1.0 away with steps of 0.4, the distance becomes
        // 0.6, then 0.2, and the second step ends this leg.
        return Distance(Position(), point) <= step;
    }
};

KORVATH_DESCRIBE(MoveToTargetTaskNode) {
    type.Field("startPosition", &Self::startPosition)
        .Field("targetPosition", &Self::targetPosition)
        .Field("speed", &Self::speed)
        .Field("objectCurrentPosition", &Self::_objectCurrentPosition);
}

struct MoveByPathTaskNode final : MoveToTargetTaskNode {
    // Asked once, when the movement begins: the list of points is then fixed, though each point
    // may still move.
    Path PointsBetween() const override {
        return NodeAt<AbstractPathProviderTaskNode>(path).Path();
    }

    OutputPort path;
};

KORVATH_DESCRIBE(MoveByPathTaskNode) {
    type.Field("path", &Self::path);
}

/// Holds the object on a moving point for as long as a node of another chain runs.
struct FollowTaskNode final : MovementTaskNode {
    Vec3 Position() const override { return PositionAt(followPosition); }

    Routine Move() override {
        const ISkillTaskNode& watched = NodeAt<BaseSkillTaskNode>(untilRun);
        // Places the object even if the watched node is not running. The loop places it after each
        // wait, and so one last time after that node has stopped.
        Place();
        while (watched.IsRunning()) {
            co_await EndOfFrame();
            Place();
        }
    }

    // The base lets its task outlast the node; following has to end with it, so the task is
    // stopped here.
    void OnExit() override { _moveTask.Stop(); }
    void Abandon() override { Exit(); }

    OutputPort followPosition;
    OutputPort untilRun;

private:
    void Place() {
        // An empty movedObject skips the placing but not the wait for the watched node.
        if (movedObject.Get()) {
            movedObject->SetPosition(Position());
        }
    }
};

KORVATH_DESCRIBE(FollowTaskNode) {
    type.Field("followPosition", &Self::followPosition).Field("untilRun", &Self::untilRun);
}

} // namespace korvath
