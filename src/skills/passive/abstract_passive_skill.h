#pragma once

#include "engine/injection/container.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"

namespace korvath {

/// A lasting effect on one unit. It is applied once, however often it is activated.
class PassiveSkillBase : public IPassiveSkill {
public:
    PassiveSkillBase(const PassiveSkillModel& model, IUnit& unit)
        : _unit(unit), _key(model.SkillName()), _duration(model.duration) {}

    const std::string& Key() const final { return _key; }
    float Lifetime() const final { return _lifeTime; }
    std::optional<float> TimeLeft() const final;
    bool IsActive() const final { return _isActive; }
    bool IsEnable() const final { return _isEnable; }
    void SetIsEnable(bool enable) final { _isEnable = enable; }
    /// Also restarts its lifetime.
    void Activate() final;
    void Deactivate() final;
    void Tick(float step) final;
    void HandleEvent(UnitEvent) override {}

protected:
    virtual void EnableOnUnit() = 0;
    /// Activated while already active, as after a revive has wiped the unit's attributes.
    virtual void RefreshOnUnit() {}
    virtual void DisableOnUnit() {}

    IUnit& _unit;
    /// Ended on deactivation.
    Subscriptions _subscriptions;

private:
    std::string _key;
    float _duration;
    float _lifeTime = 0.0f;
    bool _isActive = false;
    bool _isEnable = false;
};

template <class Model>
class AbstractPassiveSkill : public PassiveSkillBase {
public:
    AbstractPassiveSkill(const Model& model, IUnit& unit)
        : PassiveSkillBase(model, unit), _model(model) {}

protected:
    const Model& _model;
};

/// The usual body of a passive model's CreateSkill.
template <class Skill, class Model>
Owned<IPassiveSkill> CreatePassiveSkill(const Model& model, Container& container) {
    container.BindInstance<Model>(model);
    return container.Create<Skill>();
}

} // namespace korvath
