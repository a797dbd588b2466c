#pragma once

#include "../script/rig.h"
#include "controls.h"

namespace korvath::asset_builder {

/// Turns controls into the bones of the humanoid rig, solving arms and legs for their targets.
class Poser {
public:
    /// Throws if the rig lacks a humanoid's bones.
    explicit Poser(const Rig& rig);

    /// Fills in the forms in which a key's hands and feet are interpolated. Limbs that the key does
    /// not mention, if they stood on the ground or were pinned in `previous`, stay where they were.
    Controls Complete(PoseEdit edit, const Controls* previous) const;
    /// The local pose of each bone of the rig. `flutter` is the phase of loose cloth, in turns.
    std::vector<NodePose> Solve(Controls pose, float flutter) const;

private:
    /// A place and direction in the space of the root.
    struct Frame {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

        Vec3 Carry(Vec3 local) const { return position + rotation * local; }
        Vec3 Localize(Vec3 point) const { return Inverse(rotation) * (point - position); }
    };

    int Bone(std::string_view name) const;
    int Bone(Side side, std::string_view name) const;
    Vec3 RestOf(int bone) const { return _rig.Bones()[bone].position; }
    float LengthOf(int from, int to) const { return Distance(RestOf(from), RestOf(to)); }

    static Frame RootFrame(const Controls& pose);
    Frame HipsFrame(const Controls& pose) const;
    Frame ChestFrame(const Controls& pose) const;
    Frame AnkleFrame(const Controls& pose, Side side) const;
    void KeepPlanted(PoseEdit& edit, const Controls& previous, Side side) const;
    void LowerHipsToReachGround(Controls& pose) const;
    void SolveLeg(const Controls& pose, Side side, std::vector<NodePose>& bones) const;
    void SolveArm(const Controls& pose, Side side, std::vector<NodePose>& bones) const;
    void SolveScarf(const Controls& pose, float flutter, std::vector<NodePose>& bones) const;

    const Rig& _rig;
};

} // namespace korvath::asset_builder
