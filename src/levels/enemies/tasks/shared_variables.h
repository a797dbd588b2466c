#pragma once

#include "engine/animation/humanoid.h"
#include "engine/behaviour_tree/behaviour_task.h"
#include "levels/enemies/enemy_controller.h"
#include "levels/enemies/tactics/movement_tactic_settings.h"
#include "units/contracts/skill_models.h"

namespace korvath {

// The kinds of tree variable that enemy tasks take as inputs.
using SharedTactic = Shared<EnemyTactic>;
using SharedTacticsList = Shared<std::vector<EnemyTactic>>;
using SharedAbstractUnit = Shared<Handle<IUnit>>;
using SharedEnemyController = Shared<Handle<EnemyController>>;
using SharedSkillData = Shared<AssetRef<ActiveSkillModel>>;
using SharedWaitTactic = Shared<EnemyMovementTactic>;
using SharedHumanBonesList = Shared<std::vector<HumanoidBone>>;

/// The base of a task that acts on one enemy, and fails without it. `Base` is BehaviourAction or
/// BehaviourCondition.
template <class Base>
class EnemyTask : public Base {
public:
    /// The enemy acted on. Each task gives this input its own name in tree data (`unit`, `enemy`,
    /// `Unit` or `targetController`); left out, it is the enemy that carries the tree.
    SharedEnemyController unit;

protected:
    virtual BehaviourStatus Update(EnemyController& enemy) = 0;
    Handle<EnemyController> Enemy() const { return unit.Value(); }

private:
    /// A class that does not override it is not called for it again. It is private so that no
    /// override can call it.
    virtual void Start(EnemyController& /*enemy*/) { _hasNoOwnStart = true; }

    void OnAwake() final {
        if (!unit.IsShared()) {
            unit.SetValue(this->Object().template Get<EnemyController>());
        }
    }
    void OnStart() final {
        if (!_hasNoOwnStart && Enemy()) {
            Start(*Enemy());
        }
    }
    BehaviourStatus OnUpdate() final {
        return Enemy() ? Update(*Enemy()) : BehaviourStatus::Failure;
    }

    bool _hasNoOwnStart = false;
};

using EnemyAction = EnemyTask<BehaviourAction>;
using EnemyCondition = EnemyTask<BehaviourCondition>;

} // namespace korvath
