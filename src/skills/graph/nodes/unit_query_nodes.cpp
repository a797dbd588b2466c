/*
 * Finds units by ray, by distance or by condition, and reads distances, bone positions and facings
 * into graph variables. The nodes act once, in OnEnter, and later nodes see the result through the
 * output variable. Both ray nodes let FirstUnitAmong pick the unit from the hits, but differ in
 * what a miss does to the output. The two list nodes work on a copy of the list and drop empty
 * handles before they look at a unit.
 */
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/debug_lines.h"
#include "skills/graph/nodes/provider_nodes.h"
#include "units/body/unit_body.h"
#include "units/conditions/unit_conditions.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_utils.h"

namespace korvath {

// Nodes that find units and read facts about them.

namespace {

// Gives the first unit in the order of the hits, so it is the nearest only if the hits come sorted
// by distance. A collider that belongs to no unit is passed over and does not block: from a wall,
// unit A and unit B, the answer is A. No unit at all gives an empty handle.
Handle<IUnit> FirstUnitAmong(const std::vector<RaycastHit>& hits) {
    for (const RaycastHit& hit : hits) {
        if (const Handle<IUnit> unit = hit.collider->Object().Get<IUnit>()) {
            return unit;
        }
    }
    return {};
}

} // namespace

/// When the ray meets no unit, the output keeps its value.
struct GetTargetInRayFromBoneTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // The unit serves only as a condition here. The ray itself comes from the two ports,
        // `startPosition` and `direction`.
        if (!unit.Get()) {
            return;
        }
        // The result has a length of 1, so `length` is the true reach of the ray, and the line
        // drawn below ends where the ray does.
        const Vec3 heading = TurnedDirection(PositionAt(direction), extraRotation.Get());
        const Vec3 origin = PositionAt(startPosition);
        const std::vector<RaycastHit> hits =
            Physics::RaycastAll({origin, heading}, length.Get(), layer);
        if (const Handle<IUnit> found = FirstUnitAmong(hits)) {
            outputTarget.Set(found);
        }
        // Drawing does not affect the result. The hit colour means that the ray met some collider,
        // which need not belong to a unit, so the output may be unchanged even then.
        if (enableGizmo.Get()) {
            constexpr float GizmoSeconds = 0.1f;
            Engine::Get<DebugLines>().Line(origin, origin + heading * length.Get(),
                                           hits.empty() ? missGizmoColor : hitGizmoColor,
                                           GizmoSeconds);
        }
    }

    OutputPort startPosition;
    OutputPort direction;
    UnitSharedVariable unit;
    FloatSharedVariable length;
    Vector3SharedVariable extraRotation;
    LayerMask layer;
    UnitSharedVariable outputTarget;
    BoolSharedVariable enableGizmo;
    Color hitGizmoColor;
    Color missGizmoColor;
};

KORVATH_DESCRIBE(GetTargetInRayFromBoneTaskNode) {
    type.Field("startPosition", &Self::startPosition)
        .Field("direction", &Self::direction)
        .Field("unit", &Self::unit)
        .Field("length", &Self::length)
        .Field("extraRotation", &Self::extraRotation)
        .Field("layer", &Self::layer)
        .Field("outputTarget", &Self::outputTarget)
        .Field("enableGizmo", &Self::enableGizmo)
        .Field("hitGizmoColor", &Self::hitGizmoColor)
        .Field("missGizmoColor", &Self::missGizmoColor);
}

/// Looks straight ahead from the unit's waist. When it meets no unit, the output is emptied.
struct GetForwardTargetTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // Comes before the check of the unit, so a missing unit empties the output too. `unit` and
        // `outputTarget` must therefore be different variables.
        outputTarget.Set({});
        if (!unit.Get()) {
            return;
        }
        const IUnitBody& body = unit->Body();
        // Half of the scaled height: a height of 1.8 at a scale of 2 puts the ray 1.8 above the
        // body's position, which is taken to be at its feet.
        const float waist = body.Height() * body.Transform().LocalScale().y * 0.5f;
        const Ray ray{body.Position() + axis::Up * waist, body.Forward()};
        outputTarget.Set(FirstUnitAmong(Physics::RaycastAll(ray, distance.Get(), layer)));
    }

    UnitSharedVariable unit;
    FloatSharedVariable distance;
    LayerMask layer;
    UnitSharedVariable outputTarget;
};

KORVATH_DESCRIBE(GetForwardTargetTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("distance", &Self::distance)
        .Field("layer", &Self::layer)
        .Field("outputTarget", &Self::outputTarget);
}

/// For a hero only: the nearest of the list to a point, other than the one `Target` holds already.
struct GetClosestUnitTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // A unit of another team leaves before anything is written, so `Target` keeps its value.
        if (Unit->Team() != UnitType::Player) {
            return;
        }
        UnitList candidates = Units.Get();
        // Get returns a copy, so the graph's own list stays whole. Empty handles have to go before
        // the search, which dereferences every candidate. Leaving out the present target makes
        // repeated runs move on: with A and B in the list, a target of A gives B, and the next run
        // gives A again.
        std::erase_if(candidates,
                      [this](Handle<IUnit> each) { return !each || each == Target.Get(); });
        // Of several units at the same distance, the first in the list wins.
        const auto nearest = std::ranges::min_element(candidates, {}, [this](Handle<IUnit> each) {
            return Distance(each->Position(), Position.Get());
        });
        // With no candidate left the target is emptied, even when the list holds just the unit
        // that was the target until now.
        Target.Set(nearest == candidates.end() ? Handle<IUnit>() : *nearest);
    }

    UnitSharedVariable Unit;
    Vector3SharedVariable Position;
    UnitListSharedVariable Units;
    UnitSharedVariable Target;
};

KORVATH_DESCRIBE(GetClosestUnitTaskNode) {
    type.Field("Unit", &Self::Unit)
        .Field("Position", &Self::Position)
        .Field("Units", &Self::Units)
        .Field("Target", &Self::Target);
}

/// Keeps the units that pass the condition, in their order.
struct SortUnitsListTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // The filtered copy goes back into the same variable, so the units dropped here are gone
        // for later nodes that read the list. `conditionPreset` has to be set as soon as the list
        // holds a live unit.
        UnitList passing = units.Get();
        std::erase_if(passing, [this](Handle<IUnit> each) {
            return !each || !conditionPreset->Condition.IsPassed(*each);
        });
        units.Set(std::move(passing));
    }

    AssetRef<UnitConditionPreset> conditionPreset;
    UnitListSharedVariable units;
};

KORVATH_DESCRIBE(SortUnitsListTaskNode) {
    type.Field("conditionPreset", &Self::conditionPreset).Field("units", &Self::units);
}

struct GetUnitsDistanceTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // The member `Distance` hides the function of that name, hence the namespace. The second
        // branch dereferences both units, so both have to be there.
        Distance.Set(BetweenColliders.Get()
                         ? UnitUtils::DistanceBetweenColliders(Unit.Get(), Target.Get())
                         : korvath::Distance(Unit->Position(), Target->Position()));
    }

    UnitSharedVariable Unit;
    UnitSharedVariable Target;
    BoolSharedVariable BetweenColliders;
    FloatSharedVariable Distance;
};

KORVATH_DESCRIBE(GetUnitsDistanceTaskNode) {
    type.Field("Unit", &Self::Unit)
        .Field("Target", &Self::Target)
        .Field("BetweenColliders", &Self::BetweenColliders)
        .Field("Distance", &Self::Distance);
}

struct UnitParametersTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // The bone is looked up only when the position goes to a graph variable. A node that wants
        // just the look direction thus works without a valid bone, whose lookup is dereferenced at
        // once.
        if (bonePosition.isShared) {
            bonePosition.Set(unit->Animator().GetBone(bone)->Position());
        }
        lookDirection.Set(unit->Body().Forward());
    }

    UnitSharedVariable unit;
    Vector3SharedVariable bonePosition;
    Vector3SharedVariable lookDirection;
    HumanoidBone bone{};
};

KORVATH_DESCRIBE(UnitParametersTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("bonePosition", &Self::bonePosition)
        .Field("lookDirection", &Self::lookDirection)
        .Field("bone", &Self::bone);
}

} // namespace korvath
