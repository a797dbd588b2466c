#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "levels/enemies/tasks/skill_conditions.h"
#include "units/contracts/active_skill.h"

namespace korvath {
namespace {

/// Puts off `globalCooldown`, a game time, and by longer once a whole series is complete.
struct AddGlobalCooldown final : BehaviourAction {
    Shared<float> defaultCooldown;
    Shared<float> completeSeriesCooldown;
    Shared<float> globalCooldown;
    Shared<int> completeSeries;
    Shared<int> countAttackSeriesForCooldown;

    BehaviourStatus OnUpdate() override {
        float cooldown = defaultCooldown.Value();
        if (completeSeries.Value() >= countAttackSeriesForCooldown.Value()) {
            completeSeries.SetValue(0);
            cooldown = completeSeriesCooldown.Value();
        }
        globalCooldown.SetValue(
            std::max(globalCooldown.Value(), static_cast<float>(Time::Now()) + cooldown));
        return BehaviourStatus::Success;
    }
};

struct SetTacticAction final : EnemyAction {
    SharedTactic tactic;

    BehaviourStatus Update(EnemyController& enemy) override {
        enemy.SetTactic(tactic.Value());
        return BehaviourStatus::Success;
    }
};

/// Enemies have no parameter that a tree may set, so this always fails.
struct SetUnitParameterAction final : EnemyAction {
    BehaviourStatus Update(EnemyController& /*enemy*/) override { return BehaviourStatus::Failure; }
};

struct TryReturnAttackTokenAction final : EnemyAction {
    BehaviourStatus Update(EnemyController& enemy) override {
        enemy.Bot().TryReturnToken();
        return BehaviourStatus::Success;
    }
};

/// A used token is soon taken back, so use it when the attack is over.
struct UseTokenAction final : EnemyAction {
    BehaviourStatus Update(EnemyController& enemy) override {
        if (IAttackToken* token = enemy.Bot().Token()) {
            token->Use();
        }
        return BehaviourStatus::Success;
    }
};

/// One step of the enemy's movement tactic.
struct WaitAction final : EnemyAction {
    BehaviourStatus Update(EnemyController& enemy) override {
        enemy.WaitTacticLoop();
        return BehaviourStatus::Success;
    }
};

/// Uses the skill that one of its conditions has found, and runs for as long as the skill does.
struct UseSkillAction final : BehaviourAction {
    TaskRef<HasValidSkillCondition> validSkillCondition;
    TaskRef<HasValidInteractionCondition> validInteractionCondition;
    Handle<IActiveSkill> skill;

    void OnStart() override {
        skill = validSkillCondition ? validSkillCondition->ValidSkill() : nullptr;
        if (!skill && validInteractionCondition) {
            skill = validInteractionCondition->ValidSkill();
        }
        if (skill) {
            skill->Use();
        }
    }

    BehaviourStatus OnUpdate() override {
        switch (skill ? skill->Status() : SkillStatus::Failed) {
        case SkillStatus::Inactive:
            return BehaviourStatus::Inactive;
        case SkillStatus::Success:
            return BehaviourStatus::Success;
        case SkillStatus::Running:
            return BehaviourStatus::Running;
        case SkillStatus::Failed:
            break;
        }
        return BehaviourStatus::Failure;
    }
};

struct NotifyAllies final : EnemyAction {
    Shared<float> NotifyDistance;

    BehaviourStatus Update(EnemyController& enemy) override {
        enemy.NotifyAllies(NotifyDistance.Value());
        return BehaviourStatus::Success;
    }
};

struct ShowAlert final : EnemyAction {
    BehaviourStatus Update(EnemyController& enemy) override {
        enemy.ShowAlertView();
        return BehaviourStatus::Success;
    }
};

/// Calls a method of one of the enemy's components. Only a method that the component's description
/// lists can be reached, and only with arguments of exactly its parameter types.
struct EnemyInvokeMethod final : EnemyAction {
    Shared<std::string> componentName;
    Shared<std::string> methodName;
    SharedValue parameter1;
    SharedValue parameter2;
    SharedValue parameter3;
    SharedValue parameter4;
    SharedValue storeResult;

    BehaviourStatus Update(EnemyController& enemy) override {
        if (!FindTarget(enemy)) {
            return Refuse("Unable to invoke - type is null");
        }
        if (!_component) {
            return Refuse("Unable to invoke method with component " + componentName.Value());
        }
        const std::vector<Value> arguments = Arguments();
        const auto fits = [](const TypeInfo* parameter, const Value& argument) {
            return argument.Type() == parameter;
        };
        if (!_method || !std::ranges::equal(_method->parameters, arguments, fits)) {
            return Refuse(fmt::format("Unable to invoke method {} on component {}",
                                      methodName.Value(), componentName.Value()));
        }
        const Value result = _method->Invoke(_target, arguments);
        if (_method->type) {
            storeResult.Set(result);
        }
        return BehaviourStatus::Success;
    }

    /// The type, the method and the enemy's first component of the type, all looked up by name.
    /// They are kept while the names and the enemy stay the same: components are only ever added
    /// after the others, so the first one found stays the first until it is removed and its handle
    /// dies. A name given as a constant is not compared again once it is found. False when there
    /// is no such type.
    bool FindTarget(EnemyController& enemy) {
        if (!_type || (componentName.IsShared() && componentName.Value() != _typeName)) {
            _typeName = componentName.Value();
            _type = TypeInfo::Find(_typeName, &TypeOf<Component>());
            _methodName.reset();
            _component = nullptr;
        }
        if (!_type) {
            return false;
        }
        if (!_component || _owner != &enemy.Object()) {
            const auto components = enemy.Object().Components();
            const auto found = std::ranges::find_if(components, [&](Component* candidate) {
                return ObjectRef::Of(*candidate).Type().IsA(*_type);
            });
            _component = found == components.end() ? nullptr : *found;
            // A component keeps its class, so the reference to it as that class is kept too.
            _target = _component ? ObjectRef::Of(*_component) : ObjectRef();
            _owner = &enemy.Object();
        }
        if (!_methodName || (methodName.IsShared() && _methodName != methodName.Value())) {
            _methodName = methodName.Value();
            _method = _type->FindMethod(*_methodName);
        }
        return true;
    }

    std::vector<Value> Arguments() const {
        std::vector<Value> arguments;
        for (const SharedValue* parameter : {&parameter1, &parameter2, &parameter3, &parameter4}) {
            if (!parameter->IsSet()) {
                break;
            }
            arguments.push_back(parameter->Get());
        }
        return arguments;
    }

    static BehaviourStatus Refuse(const std::string& warning) {
        Log::Warning(warning);
        return BehaviourStatus::Failure;
    }

    std::string _typeName;
    const TypeInfo* _type = nullptr;
    std::optional<std::string> _methodName;
    const MemberInfo* _method = nullptr;
    Handle<Component> _component;
    ObjectRef _target; ///< The component, as its own class.
    const SceneObject* _owner = nullptr;
};

} // namespace

KORVATH_DESCRIBE(EnemyAction) {}
KORVATH_DESCRIBE(AddGlobalCooldown) {
    type.Field("defaultCooldown", &Self::defaultCooldown)
        .Field("completeSeriesCooldown", &Self::completeSeriesCooldown)
        .Field("globalCooldown", &Self::globalCooldown)
        .Field("completeSeries", &Self::completeSeries)
        .Field("countAttackSeriesForCooldown", &Self::countAttackSeriesForCooldown);
}
KORVATH_DESCRIBE(SetTacticAction) {
    type.Field("unit", &Self::unit).Field("tactic", &Self::tactic);
}
KORVATH_DESCRIBE(SetUnitParameterAction) {
    type.Field("unit", &Self::unit);
}
KORVATH_DESCRIBE(TryReturnAttackTokenAction) {
    type.Field("enemy", &Self::unit);
}
KORVATH_DESCRIBE(UseTokenAction) {
    type.Field("enemy", &Self::unit);
}
KORVATH_DESCRIBE(WaitAction) {
    type.Field("enemy", &Self::unit);
}
KORVATH_DESCRIBE(UseSkillAction) {
    type.Field("validSkillCondition", &Self::validSkillCondition)
        .Field("validInteractionCondition", &Self::validInteractionCondition);
}
KORVATH_DESCRIBE(NotifyAllies) {
    type.Field("Unit", &Self::unit).Field("NotifyDistance", &Self::NotifyDistance);
}
KORVATH_DESCRIBE(ShowAlert) {
    type.Field("Unit", &Self::unit);
}
KORVATH_DESCRIBE(EnemyInvokeMethod) {
    type.Field("targetController", &Self::unit)
        .Field("componentName", &Self::componentName)
        .Field("methodName", &Self::methodName)
        .Field("parameter1", &Self::parameter1)
        .Field("parameter2", &Self::parameter2)
        .Field("parameter3", &Self::parameter3)
        .Field("parameter4", &Self::parameter4)
        .Field("storeResult", &Self::storeResult);
}

} // namespace korvath
