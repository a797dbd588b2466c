#include "engine/behaviour_tree/behaviour_task.h"

#include "engine/behaviour_tree/behaviour_tree.h"
#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(BehaviourTask) {
    type.Field("id", &Self::_id);
}

BehaviourStatus BehaviourTask::Tick() {
    if (!IsRunning()) {
        _status = BehaviourStatus::Running;
        OnStart();
    }
    const BehaviourStatus answer = OnUpdate();
    if (answer != BehaviourStatus::Running) {
        _status = SuccessIf(answer == BehaviourStatus::Success);
        OnEnd();
    }
    return _status;
}

void BehaviourTask::AbortRunning() {
    _status = BehaviourStatus::Inactive;
    OnEnd();
}

SceneObject& BehaviourTask::Object() const {
    return _tree->Object();
}

bool BehaviourCondition::HasConditionChanged() {
    const BehaviourStatus before = LastStatus();
    return Tick() != before;
}

} // namespace korvath
