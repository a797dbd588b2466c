#pragma once

#include "engine/animation/humanoid.h"
#include "engine/animation/layer_player.h"
#include "engine/scene/scene_object.h"

namespace korvath {

/// The objects below an animator that its clips move, and the blending of clips onto them.
///
/// Bones are found by name. A figure of another height than the clips' rig has their translations
/// scaled to fit, so that its feet still meet the ground.
class Skeleton {
public:
    /// Whoever reads a bone's transform makes `source` resolve the pose first.
    Skeleton(SceneObject& owner, IPoseSource& source);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;
    ~Skeleton();

    Handle<SceneObject> Bone(HumanoidBone bone) const;
    /// Finds the bones that the clips held by the layer's player move; call it before they can be
    /// read. The player must hold the clips for as long as they stay bound. Only the clips that it
    /// has taken up since its last binding are looked at.
    void Bind(const LayerPlayer& layer);
    /// Forgets the bound clips, when the players that held them are replaced: a clip that has been
    /// let go may leave its address to another.
    void Unbind();
    /// The figure's height as a multiple of that of the rig of its clips.
    float Size() const { return _size; }

    /// Makes the next read of any bone ask for the pose.
    void Invalidate();
    /// To be told whenever a bone asks for the pose, which comes before its transform is made.
    void NoteRead() { _mayBeFresh = true; }
    /// Blends the layers, bottom first, and writes the result to the bones.
    void Pose(std::span<const LayerPlayer> layers, std::span<const float> weights);
    /// The same for `bone` and its ancestors only, skipping those posed since Invalidate. Each bone
    /// comes out exactly as the whole pose would have left it.
    void Pose(std::span<const LayerPlayer> layers, std::span<const float> weights,
              const SceneObject& bone);

private:
    struct Joint {
        Handle<SceneObject> object;
        NodePose rest;
    };
    using Poses = std::vector<NodePose>;

    int JointNamed(const std::string& name);
    void Blend(std::span<const LayerPlayer> layers, std::span<const float> weights);
    void CopyChosen(const Poses& from, Poses& to) const;
    void MixInto(Poses& poses, const Poses& others, float share) const;
    void Bind(const ClipData& clip);
    void Sample(const ClipData& clip, float progress, Poses& poses) const;
    void PoseState(const LayerPlayer::Playing& playing, Poses& poses);
    bool IsInMask(const Joint& joint, std::span<const std::string> mask) const;

    SceneObject& _owner;
    IPoseSource& _source;
    std::vector<Joint> _joints;
    std::array<Handle<SceneObject>, HumanoidBoneCount> _humanoid;
    std::map<std::string, int, std::less<>> _jointByName; ///< -1 for names not found.
    /// Of each bound clip, the track of each joint that was known when it was bound, or -1. A
    /// joint found later has no track in it, as all of its tracks' names were looked for then.
    std::unordered_map<const ClipData*, std::vector<int>> _tracks;
    /// Of each player bound, how many of its held clips have been bound.
    std::vector<std::pair<const LayerPlayer*, std::size_t>> _boundClips;
    std::unordered_map<const SceneObject*, int> _jointOf;
    std::vector<bool> _isPosed; ///< Since the last Invalidate.
    std::vector<int> _chosen;   ///< The joints being posed.
    float _size = 1.0f;
    /// Whether a bone may have been made fresh since the last Invalidate, which marked the first
    /// `_markedJoints` joints.
    bool _mayBeFresh = true;
    std::size_t _markedJoints = 0;
    // Kept between frames only to save allocations.
    Poses _result;
    Poses _layerPose;
    Poses _statePose;
    Poses _clipPose;
};

} // namespace korvath
