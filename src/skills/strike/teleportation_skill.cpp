/*
 * Runs a skill that plays a vanishing clip, waits, jumps to a point worked out from the found
 * targets, and plays a second clip. The model builds the points provider in the container and then
 * the skill that uses it. Animator events switch the unit's invisibility while the sequence runs
 * on its own timing. What the skill takes from the unit goes through the shared holds, so an early
 * end can undo it too.
 */
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "skills/strike/fight_skill.h"
#include "skills/strike/skill_positions.h"

namespace korvath {

namespace {

class BehindUnitsBackPositions final : public ISkillPositionsProvider {
public:
    explicit BehindUnitsBackPositions(IUnit& unit) : _unit(unit) {}

    // Keeps the order of the targets and skips those that are gone. With targets A, B and C, of
    // which A is gone, the result has two points and the first is behind B. The result is empty
    // when the unit itself is gone or no target is left.
    std::vector<Vec3> GetPosition(const UnitList& foundTargets) const override {
        std::vector<Vec3> points;
        if (!_unit) {
            return points;
        }
        for (const Handle<IUnit>& target : foundTargets) {
            if (target) {
                points.push_back(UnitUtils::GetBehindBackPosition(*_unit, *target));
            }
        }
        return points;
    }

private:
    Handle<IUnit> _unit;
};

} // namespace

std::shared_ptr<ISkillPositionsProvider>
BehindUnitsBackPositionsModel::Build(Container& container) const {
    return std::make_shared<BehindUnitsBackPositions>(container.Resolve<IUnit>());
}

struct TeleportationSkillModel final : ActiveSkillModel {
    std::vector<UnitAttribute> attributes; ///< Held while the skill runs.
    AnimatorTriggerInfo tpBeginAnimation;
    AnimatorTriggerInfo tpCompleteAnimation;
    float releaseUnitDelay = 0.0f; ///< Seconds of game time between vanishing and the jump.
    std::string hideMeshEvent;
    std::string showMeshEvent;
    AssetRef<AbstractSkillPositionsProviderModel> tpPointModel;
    AssetRef<Material> skinMaterial; ///< Stays on the skin afterwards.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Vanishes, and comes back where the provider says, facing the first target.
class TeleportationSkill final : public FightSkill<TeleportationSkillModel> {
public:
    TeleportationSkill(IUnit& unit, const TeleportationSkillModel& data,
                       IConfigProviderService& configProviderService,
                       ISkillPositionsProvider& positionsProvider)
        : FightSkill(unit, data, configProviderService), _positionsProvider(positionsProvider) {}

private:
    // Without a target the provider here yields no points, and the sequence then completes with
    // the unit where it stands.
    bool NeedsTarget() const override { return false; }

    void Prepare() override {
        // Clears invisibility left from before, so that the hide event starts from a visible unit.
        _unit.Attributes().TryRemove(attr::Invisible);
        for (const UnitAttribute& attribute : _data.attributes) {
            // An attribute the unit already has is not recorded, so the release leaves it to
            // whatever else holds it.
            _holds.TakeIfAbsent(attribute);
        }
        // The events below apply this attribute directly, outside the holds' list. If the skill is
        // cut short between hiding and showing, this step makes the unit visible again.
        _holds.OnRelease([this] { _unit.Attributes().TryRemove(attr::Invisible); });
    }

    Routine SkillSequence() override {
        _unit.Movement().StopMove();
        _unit.Animator().ResetAllTriggers();
        co_await EndOfFrame();
        co_await Play(_data.tpBeginAnimation);
        if (_data.skinMaterial) {
            if (const Handle<SkinnedMeshRenderer> skin = _unit.Animator().SelectedSkin()) {
                skin->SetMaterial(_data.skinMaterial.Shared());
            }
        }
        // The points are asked for after this wait, so they follow where the targets stand at the
        // jump, not where they stood when the skill began.
        co_await Seconds(_data.releaseUnitDelay);
        const std::vector<Vec3> points = _positionsProvider.GetPosition(FoundTargets());
        if (!points.empty()) {
            _body.ForceMoveTo(points.front());
        }
        co_await NextFrame();
        // The target may have gone during the waits, so it is checked again here. With no points
        // the unit has not moved, and its facing is left alone too.
        if (!points.empty() && _unitTarget) {
            FaceTarget();
        }
        co_await Play(_data.tpCompleteAnimation);
        SkillComplete();
    }

    // Hides or shows the unit when the clip says so. If both events had the same name, the hide
    // branch would win.
    void AnimatorEventsListener(std::string_view eventName) override {
        if (eventName == _data.hideMeshEvent) {
            _unit.Attributes().TryApply(attr::Invisible);
        } else if (eventName == _data.showMeshEvent) {
            _unit.Attributes().TryRemove(attr::Invisible);
        }
    }

    // Held by reference, so the provider must outlive the skill.
    ISkillPositionsProvider& _positionsProvider;
};

} // namespace

Owned<IActiveSkill> TeleportationSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    container.BindInstance<IUnit>(unit);
    container.BindInstance<TeleportationSkillModel>(*this);
    // The unit has to be bound before this line, because building the provider resolves it from
    // the same container. The provider in turn has to be bound before the skill is created, whose
    // constructor takes it.
    container.BindInstance<ISkillPositionsProvider>(tpPointModel->Build(container));
    return container.Create<TeleportationSkill>();
}

KORVATH_DESCRIBE(AbstractSkillPositionsProviderModel) {}

KORVATH_DESCRIBE(BehindUnitsBackPositionsModel) {}

KORVATH_DESCRIBE(TeleportationSkillModel) {
    type.Field("attributes", &Self::attributes)
        .Field("tpBeginAnimation", &Self::tpBeginAnimation)
        .Field("tpCompleteAnimation", &Self::tpCompleteAnimation)
        .Field("releaseUnitDelay", &Self::releaseUnitDelay)
        .Field("hideMeshEvent", &Self::hideMeshEvent)
        .Field("showMeshEvent", &Self::showMeshEvent)
        .Field("tpPointModel", &Self::tpPointModel)
        .Field("skinMaterial", &Self::skinMaterial)
        .Validate([](Self& self) {
            // CreateSkill dereferences this reference without a check, so a model lacking it is
            // rejected here. The skin material may be absent, as the sequence tests for it.
            if (!self.tpPointModel) {
                throw std::invalid_argument("the skill has no \"tpPointModel\" to find a point");
            }
        });
}

} // namespace korvath
