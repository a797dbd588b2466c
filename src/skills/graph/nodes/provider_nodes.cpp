/*
 * Answers questions about where things are and which way they face, for the nodes that move
 * objects and fire projectiles. Each provider computes its answer when Position is called, so
 * callers that ask again follow a moving source. Directions travel through the same Position
 * method as points, and the graph has to connect the right kind. Path providers return a list of
 * such points, each of which can be asked on its own.
 */
#include "skills/graph/nodes/provider_nodes.h"

#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"

namespace korvath {

// The bone must exist at this moment, since its position is read at once. That read uses
// _targetBone, which therefore has to be declared before _lastPosition in the class.
UnitPositionProvider::UnitPositionProvider(const IUnit& unit, HumanoidBone bone)
    : _targetBone(unit.Animator().GetBone(bone)), _lastPosition(_targetBone->Position()) {}

Vec3 UnitPositionProvider::Position() const {
    // While the bone exists its position is read afresh and remembered. Once it is gone, the
    // answer stays at the place seen by the last call, so a path through a vanished unit can still
    // be finished.
    if (_targetBone) {
        _lastPosition = _targetBone->Position();
    }
    return _lastPosition;
}

Vec3 TurnedDirection(Vec3 direction, Vec3 degrees) {
    // The turn is applied to the forward axis first and then carried into the frame of
    // `direction`, so the degrees are relative to that direction and not to the world. Only the
    // heading of the input counts: with zero degrees a vector of length 5 keeps its heading but
    // gets the length of axis::Forward.
    return LookRotation(direction) * Euler(degrees) * axis::Forward;
}

struct BonePositionProvider final : AbstractPositionProviderTaskNode {
    // Both the unit and its bone must be there when this is asked; unlike UnitPositionProvider, it
    // remembers no earlier position.
    Vec3 Position() const override { return unit->Animator().GetBone(bone.Get())->Position(); }

    UnitSharedVariable unit;
    BoneSharedVariable bone;
};

KORVATH_DESCRIBE(BonePositionProvider) {
    type.Field("unit", &Self::unit).Field("bone", &Self::bone);
}

struct BoneDirectionProvider final : AbstractPositionProviderTaskNode {
    // Returns a heading and not a place, which suits ports such as the `direction` of a launch.
    Vec3 Position() const override { return unit->Animator().GetBone(bone.Get())->Forward(); }

    UnitSharedVariable unit;
    BoneSharedVariable bone;
};

KORVATH_DESCRIBE(BoneDirectionProvider) {
    type.Field("unit", &Self::unit).Field("bone", &Self::bone);
}

struct UnitRootPositionProvider final : AbstractPositionProviderTaskNode {
    Vec3 Position() const override { return unit->Position(); }

    UnitSharedVariable unit;
};

KORVATH_DESCRIBE(UnitRootPositionProvider) {
    type.Field("unit", &Self::unit);
}

/// The direction in which the unit faces.
struct UnitRootRotationProvider final : AbstractPositionProviderTaskNode {
    Vec3 Position() const override { return unit->Body().Forward(); }

    UnitSharedVariable unit;
};

KORVATH_DESCRIBE(UnitRootRotationProvider) {
    type.Field("unit", &Self::unit);
}

struct TransformPositionProviderTaskNode final : AbstractPositionProviderTaskNode {
    Vec3 Position() const override { return newPosition->Position(); }

    TransformSharedVariable newPosition;
};

KORVATH_DESCRIBE(TransformPositionProviderTaskNode) {
    type.Field("newPosition", &Self::newPosition);
}

struct Vector3PositionProviderTaskNode final : AbstractPositionProviderTaskNode {
    Vec3 Position() const override { return position.Get(); }

    Vector3SharedVariable position;
};

KORVATH_DESCRIBE(Vector3PositionProviderTaskNode) {
    type.Field("position", &Self::position);
}

/// A new point on the level disc round the source whenever it is asked.
struct RandomPointProvider final : AbstractPositionProviderTaskNode {
    Vec3 Position() const override {
        // The second part of the flat offset goes to z, and the height stays that of the source.
        // An offset of (0.5, -0.5) with radius 4 adds (2, 0, -2).
        const Vec2 offset = Random::Shared().InsideUnitCircle() * radius.Get();
        return PositionAt(sourcePoint) + Vec3(offset.x, 0.0f, offset.y);
    }

    OutputPort sourcePoint;
    FloatSharedVariable radius;
};

KORVATH_DESCRIBE(RandomPointProvider) {
    type.Field("sourcePoint", &Self::sourcePoint).Field("radius", &Self::radius);
}

struct RotateVectorUtilityProvider final : AbstractPositionProviderTaskNode {
    Vec3 Position() const override {
        // The vector is read as a direction; a point connected here would be taken as the heading
        // from the origin to it.
        return TurnedDirection(PositionAt(vectorNode), extraRotation.Get());
    }

    OutputPort vectorNode;
    Vector3SharedVariable extraRotation;
};

KORVATH_DESCRIBE(RotateVectorUtilityProvider) {
    type.Field("vectorNode", &Self::vectorNode).Field("extraRotation", &Self::extraRotation);
}

struct EmptyPathProviderTaskNode final : AbstractPathProviderTaskNode {
    // With no points between, MoveByPathTaskNode goes from its start straight to its target. The
    // type is written with its namespace because the method Path hides it inside the class.
    korvath::Path Path() const override { return {}; }
};

KORVATH_DESCRIBE(EmptyPathProviderTaskNode) {}

/// A path through one bone of each unit.
struct UnitsPathPositionProvider final : AbstractPathProviderTaskNode {
    korvath::Path Path() const override {
        korvath::Path path;
        for (const Handle<IUnit>& unit : units.Get()) {
            // Empty handles are skipped and do not use up the count: for A, empty, B, C and a
            // targetsCount of 2 the path is A, B. Without takeAllUnits, a count of 0 gives an
            // empty path.
            if (unit && (takeAllUnits || std::ssize(path) < targetsCount)) {
                path.push_back(std::make_shared<UnitPositionProvider>(*unit, targetBone.Get()));
            }
        }
        return path;
    }

    UnitListSharedVariable units;
    BoneSharedVariable targetBone;
    // When set, targetsCount is ignored.
    bool takeAllUnits = false;
    int targetsCount = 0;
};

KORVATH_DESCRIBE(UnitsPathPositionProvider) {
    type.Field("units", &Self::units)
        .Field("targetBone", &Self::targetBone)
        .Field("takeAllUnits", &Self::takeAllUnits)
        .Field("targetsCount", &Self::targetsCount);
}

} // namespace korvath
