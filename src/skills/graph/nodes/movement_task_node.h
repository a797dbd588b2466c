#pragma once

#include "skills/graph/task_node.h"

#include <exception>

namespace korvath {

/// A node that moves an object in a task of its own, which steps at the end of every frame, and
/// that tells other nodes where the object is.
///
/// The task goes on when the node is left early. If it fails, so does the chain that waits for it.
class MovementTaskNode : public WaitingSkillNode, public IPositionProvider {
public:
    Routine OnUpdate() override;

    TransformSharedVariable movedObject;

protected:
    virtual Routine Move() = 0;
    /// The way covered in this frame. Throws unless `speed` is above 0.
    static float StepAt(float speed);

    RoutineHandle _moveTask;

private:
    void OnEnter() final;
    Routine MoveAndKeepFailure();

    std::exception_ptr _failure;
    RoutineHost _tasks;
};

} // namespace korvath
