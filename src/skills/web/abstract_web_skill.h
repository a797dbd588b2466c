#pragma once

#include "presentation/web_strands/web_spawner.h"
#include "skills/abstract_active_skill.h"

namespace korvath {

struct WebSkillModel : ActiveSkillModel {
    float returnToNormalRotationDuration = 0.3f; ///< Nothing reads it.
};

/// An attack that can take over an enemy and the strand that another skill has shot at him.
class IWebSkill {
public:
    virtual ~IWebSkill() = default;
    virtual Handle<IUnit> SelectedEnemy() const = 0;
    /// From now on the strand is this skill's to remove.
    virtual void Use(Handle<IUnit> targetUnit, Handle<IWebRenderer> webRope) = 0;
    /// Chooses the enemy on whom availability is judged.
    virtual void SetTarget(Handle<IUnit> targetUnit) = 0;
};

/// What the web attacks share: one enemy, the strand that joins the hero to him, and the fading of
/// the web in which he is wrapped.
class WebSkillBase : public ActiveSkillBase, public IWebSkill {
public:
    static constexpr std::string_view OpacityName = "_Opacity";

    using ActiveSkillBase::ActiveSkillBase;
    using ActiveSkillBase::Use;

    Handle<IUnit> SelectedEnemy() const final { return _selectedEnemy; }
    void Use(Handle<IUnit> targetUnit, Handle<IWebRenderer> webRope) final;
    void SetTarget(Handle<IUnit> targetUnit) final { _selectedEnemy = targetUnit; }
    /// With an enemy selected, whether the search still finds him; otherwise selects the best.
    bool IsAvailable(std::string_view family) override;

protected:
    static constexpr float WebFadeSeconds = 0.1f;

    void OnInterrupt() override;
    virtual void AttackEnded();

    /// Replaces the strand with one from the hero's right hand to the selected enemy's chest.
    void ShootWebAtEnemy(IWebSpawner& webSpawner);
    void RemoveWebRope(bool detachSpawn = true, bool detachTarget = false);
    void TurnToEnemy();
    /// Goes on after the skill has ended, for as long as the enemy stays selected.
    void RemoveWebMeshDuringTime(float fadeDuration);
    void RemoveWebMeshInstantly();

    Handle<IUnit> _selectedEnemy;
    Handle<IWebRenderer> _web;

private:
    void SetWebMeshOpacity(float opacity);

    CoroutineContainer _webHideCoroutine;
};

/// A web attack whose model is a `Model`.
template <class Model>
class AbstractWebSkill : public WebSkillBase {
public:
    AbstractWebSkill(IUnit& unit, const Model& data, IConfigProviderService& configProviderService)
        : WebSkillBase(unit, data, configProviderService), _data(data) {}

protected:
    const Model& _data;
};

/// A strand from a bone of the unit. `to` may be destroyed while it flies.
Handle<IWebRenderer> ShootStrand(IWebSpawner& webSpawner, const IUnit& unit, HumanoidBone bone,
                                 Handle<SceneObject> to);
/// Once the strand has reached its target, it fades for that many seconds.
void FadeOnArrival(Handle<IWebRenderer> web, float duration);
/// Gives a unit that a strand has held its gravity and its layer back. A corpse stays intangible.
void ReleaseHeldUnit(IUnit& unit);
/// The attack, marked as the end of a combo.
DamageObject AsComboFinisher(DamageObject damage);

} // namespace korvath
