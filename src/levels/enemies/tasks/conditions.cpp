/*
 * Answers yes-or-no questions for an enemy's behaviour tree: which tactic is set, whether the unit
 * can move or use skills, whether the target is detected and whether a skill is ready. Each check
 * gives its answer within a single update, mostly through SuccessIf. Some also leave a result
 * behind: the two skill checks keep what they found in _ability, and detection writes the found
 * object to a shared variable.
 */
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/debug_lines.h"
#include "levels/enemies/tasks/skill_conditions.h"
#include "skills/empty_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"

namespace korvath {
namespace {

struct CompareSharedTactic final : BehaviourCondition {
    SharedTactic variable{EnemyTactic::Attack};
    SharedTactic compareTo{EnemyTactic::Attack};
    bool negate = false;

    BehaviourStatus OnUpdate() override {
        // Comparing with negate flips the answer when it is set: equal tactics give true != false,
        // a success, but true != true, a failure, once negated.
        return SuccessIf((variable.Value() == compareTo.Value()) != negate);
    }
};

struct CompareSharedTacticsList final : BehaviourCondition {
    SharedTactic variable{EnemyTactic::Attack};
    SharedTacticsList compareTo;
    bool negate = false;

    BehaviourStatus OnUpdate() override {
        // An empty list contains no tactic, so the check then fails, or succeeds if negated.
        const bool isListed = std::ranges::count(compareTo.Value(), variable.Value()) > 0;
        return SuccessIf(isListed != negate);
    }
};

/// Despite its name, succeeds while the enemy runs no skill.
struct HasActiveSkills final : EnemyCondition {
    BehaviourStatus Update(EnemyController& enemy) override {
        return SuccessIf(!enemy.Unit().CombatManager().ActiveSkills().HasActive());
    }
};

// Only looks at whether the bot holds a token; it does not ask for one.
struct HasAttackToken final : EnemyCondition {
    BehaviourStatus Update(EnemyController& enemy) override {
        return SuccessIf(enemy.Bot().Token() != nullptr);
    }
};

struct CanMove final : EnemyCondition {
    BehaviourStatus Update(EnemyController& enemy) override {
        return SuccessIf(enemy.Unit().CanMove());
    }
};

// Asks about the unit as a whole. Whether a particular skill is ready is the business of
// HasValidSkillCondition.
struct CanRunSkills final : EnemyCondition {
    BehaviourStatus Update(EnemyController& enemy) override {
        return SuccessIf(enemy.Unit().CanUseSkill());
    }
};

/// Succeeds when the target is heard or seen. An enemy in a fight hears further.
struct CanDetectPlayer final : BehaviourCondition {
    SharedAbstractUnit targetUnit;
    LayerMask objectLayerMask; ///< Not consulted: only `targetUnit` is looked for.
    LayerMask ignoreLayerMask; ///< What does not block the view.
    Shared<float> fieldOfViewAngle{90.0f};
    Shared<float> viewDistance{100.0f};
    Shared<Vec3> offset;              ///< The eye, in the enemy's own space.
    SharedHumanBonesList targetBones; ///< All of them must be in plain view.
    Shared<bool> drawDebugRay;
    Shared<Handle<SceneObject>> returnedObject;
    SharedTactic currentTactic;
    Shared<float> minHearingRadius{1.0f};
    Shared<float> maxHearingRadius{1.0f};

    BehaviourStatus OnUpdate() override {
        const Handle<IUnit> target = targetUnit.Value();
        bool detected = false;
        if (target) {
            // Both senses measure the same way to the target.
            const Vec3 toTarget = target->Position() - Object().Position();
            // Hearing is the cheaper test and comes first: a target that is heard needs no line
            // casts, and no debug rays are drawn for it.
            detected = Hears(toTarget) || Sees(*target, toTarget);
        }
        // Written on failure too, so that an object found earlier does not linger in the shared
        // variable.
        returnedObject.SetValue(detected ? &target->Transform() : nullptr);
        return SuccessIf(detected);
    }

    bool Hears(Vec3 toTarget) const {
        const EnemyTactic tactic = currentTactic.Value();
        const bool isFighting = tactic == EnemyTactic::Wait ||
                                tactic == EnemyTactic::ReadyToAttack ||
                                tactic == EnemyTactic::Attack;
        // Measures in all three dimensions and ignores walls. Both radii default to 1, so a fight
        // makes no difference until they are set apart.
        return Length(toTarget) <= (isFighting ? maxHearingRadius : minHearingRadius).Value();
    }

    bool Sees(const IUnit& target, Vec3 toTarget) const {
        // The distance leaves out height, but the angle does not. The field of view is the full
        // cone, so 90 degrees allows less than 45 to either side: a target 30 degrees off passes
        // and one 60 degrees off does not. A target exactly on either limit is not seen.
        if (Length(Horizontal(toTarget)) >= viewDistance.Value() ||
            Angle(toTarget, Object().Forward()) >= fieldOfViewAngle.Value() / 2.0f) {
            return false;
        }
        // One hidden bone is enough to fail. With an empty list nothing can be hidden, so distance
        // and angle alone decide.
        return std::ranges::none_of(targetBones.Value(),
                                    [&](HumanoidBone bone) { return IsHidden(target, bone); });
    }

    bool IsHidden(const IUnit& target, HumanoidBone bone) const {
        const Handle<SceneObject> boneObject = target.Animator().GetBone(bone);
        // A target without this bone is tested at its own position instead.
        const Vec3 point = boneObject ? boneObject->Position() : target.Position();
        const Vec3 eye = Object().TransformPoint(offset.Value());
        if (drawDebugRay.Value()) {
            Engine::Get<DebugLines>().Line(eye, point, Color::White());
        }
        // The mask is inverted because the field names the layers to look through, while the cast
        // wants those that can block. Triggers never block.
        const std::optional<RaycastHit> hit =
            Physics::Linecast(eye, point, {~ignoreLayerMask, Triggers::Ignore});
        if (!hit) {
            return false;
        }
        const SceneObject& blocker = hit->collider->Object();
        // The line normally ends on the target's own colliders, so a hit hides the bone only if
        // neither object is inside the other.
        return !blocker.IsInside(target.Transform()) && !target.Transform().IsInside(blocker);
    }
};

} // namespace

// Looks up a prepared skill and publishes its traits. With findAnyAvailable set, the configured
// `skill` is not read at all.
BehaviourStatus HasValidSkillCondition::Update(EnemyController& enemy) {
    ISkillTaskManager& tasks = enemy.Unit().CombatManager().SkillTaskManager();
    _ability = findAnyAvailable ? tasks.GetPreparedSkill()
                                : tasks.GetPreparedSkill(skill.skillModel.Get());
    // An EmptySkill counts as no skill. Clearing _ability keeps a placeholder from being taken for
    // a usable result.
    if (!_ability || _ability.As<EmptySkill>()) {
        _ability = {};
        return BehaviourStatus::Failure;
    }
    // The shared outputs are written only on success; after a failure they still hold the values
    // of an earlier one.
    isRangeAttak.SetValue(_ability->IsRange());
    // The range is stored only if the field is bound to a shared variable.
    if (storedRangeForuseSkill.IsShared()) {
        storedRangeForuseSkill.SetValue(_ability->UsageRange());
    }
    return BehaviourStatus::Success;
}

BehaviourStatus HasValidInteractionCondition::Update(EnemyController& enemy) {
    const Handle<IActiveSkill> found =
        enemy.Unit().CombatManager().SkillTaskManager().GetPreparedSkill(familyName);
    // Being prepared is not enough: the skill must also be available for this family. Otherwise
    // _ability becomes null, which replaces the result of an earlier update.
    _ability = found && found->IsAvailable(familyName) ? found : nullptr;
    return SuccessIf(static_cast<bool>(_ability));
}

// The base describes no fields, so the conditions below that use `unit` list it themselves, and a
// new one has to do the same.
KORVATH_DESCRIBE(EnemyCondition) {}
// The quoted name may differ from the member: `not` is a reserved word in C++, so the member is
// called negate.
KORVATH_DESCRIBE(CompareSharedTactic) {
    type.Field("variable", &Self::variable)
        .Field("compareTo", &Self::compareTo)
        .Field("not", &Self::negate);
}
KORVATH_DESCRIBE(CompareSharedTacticsList) {
    type.Field("variable", &Self::variable)
        .Field("compareTo", &Self::compareTo)
        .Field("not", &Self::negate);
}
KORVATH_DESCRIBE(HasActiveSkills) {
    type.Field("unit", &Self::unit);
}
KORVATH_DESCRIBE(HasAttackToken) {
    type.Field("unit", &Self::unit);
}
KORVATH_DESCRIBE(CanMove) {
    type.Field("unit", &Self::unit);
}
KORVATH_DESCRIBE(CanRunSkills) {
    type.Field("unit", &Self::unit);
}
KORVATH_DESCRIBE(HasValidSkillCondition) {
    type.Field("unit", &Self::unit)
        .Field("findAnyAvailable", &Self::findAnyAvailable)
        .Field("skill", &Self::skill)
        .Field("storedRangeForuseSkill", &Self::storedRangeForuseSkill)
        .Field("isRangeAttak", &Self::isRangeAttak);
}
KORVATH_DESCRIBE(HasValidInteractionCondition) {
    type.Field("familyName", &Self::familyName).Field("unit", &Self::unit);
}
KORVATH_DESCRIBE(CanDetectPlayer) {
    type.Field("targetUnit", &Self::targetUnit)
        .Field("objectLayerMask", &Self::objectLayerMask)
        .Field("ignoreLayerMask", &Self::ignoreLayerMask)
        .Field("fieldOfViewAngle", &Self::fieldOfViewAngle)
        .Field("viewDistance", &Self::viewDistance)
        .Field("offset", &Self::offset)
        .Field("targetBones", &Self::targetBones)
        .Field("drawDebugRay", &Self::drawDebugRay)
        .Field("returnedObject", &Self::returnedObject)
        .Field("currentTactic", &Self::currentTactic)
        .Field("minHearingRadius", &Self::minHearingRadius)
        .Field("maxHearingRadius", &Self::maxHearingRadius);
}

} // namespace korvath
