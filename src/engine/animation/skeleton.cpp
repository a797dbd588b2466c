/*
 * Turns the clips that layer players are running into local transforms on scene objects. Bind must
 * have seen a player before it is posed: it matches clip tracks to joints by name, and Sample
 * looks each clip up there. Invalidate clears the posed flags, and a later Pose picks the joints
 * to work on in `_chosen`, which Blend and its helpers all read. Blend starts from the rest pose,
 * lays each layer over the running result and writes the outcome to the objects. That running
 * result also stands in for what a clip or state leaves unmoved, so layers have to be blended
 * bottom first.
 */
#include "engine/animation/skeleton.h"

#include "engine/reflection/enums.h"

#include <numeric>

namespace korvath {

// The constructor looks for scene objects by these exact names, so renaming an enumerator changes
// which node is taken for the bone.
KORVATH_ENUM(HumanoidBone, Hips, Spine, Chest, UpperChest, Neck, Head, LeftShoulder, RightShoulder,
             LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm, LeftHand, RightHand,
             LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot,
             LeftToes, RightToes);
KORVATH_ENUM(IkGoal, LeftFoot, RightFoot, LeftHand, RightHand);

namespace {

// Mixes in place: what is already in `pose` keeps 1 - share, so earlier poses fade together as
// later ones are mixed in.
void MixInto(NodePose& pose, const NodePose& other, float share) {
    pose.position = LerpUnclamped(pose.position, other.position, share);
    pose.rotation = Lerp(pose.rotation, other.rotation, share);
    pose.scale = LerpUnclamped(pose.scale, other.scale, share);
}

} // namespace

// Humanoid bones become joints even if no clip moves them. One that the figure lacks leaves an
// empty handle in `_humanoid`.
Skeleton::Skeleton(SceneObject& owner, IPoseSource& source) : _owner(owner), _source(source) {
    for (const HumanoidBone bone : EnumValues<HumanoidBone>()) {
        if (const int joint = JointNamed(EnumName(bone)); joint >= 0) {
            _humanoid[static_cast<std::size_t>(bone)] = _joints[joint].object;
        }
    }
}

// The objects may outlive the skeleton, so they must not keep pointing at its source.
Skeleton::~Skeleton() {
    for (const Joint& joint : _joints) {
        if (joint.object) {
            joint.object->SetPoseSource(nullptr);
        }
    }
}

Handle<SceneObject> Skeleton::Bone(HumanoidBone bone) const {
    const auto index = static_cast<std::size_t>(bone);
    return index < _humanoid.size() ? _humanoid[index] : Handle<SceneObject>();
}

// Held clips are only ever appended, so the stored count marks where the last binding stopped.
// With 2 of 3 clips bound, only the third is looked at.
void Skeleton::Bind(const LayerPlayer& layer) {
    auto bound =
        std::ranges::find(_boundClips, &layer, &std::pair<const LayerPlayer*, std::size_t>::first);
    if (bound == _boundClips.end()) {
        bound = _boundClips.insert(bound, {&layer, 0});
    }
    const std::span<const ClipData* const> held = layer.HeldClips();
    for (; bound->second < held.size(); ++bound->second) {
        // Another layer's player may have brought the same clip; its tracks are then already
        // matched.
        if (!_tracks.contains(held[bound->second])) {
            Bind(*held[bound->second]);
        }
    }
}

void Skeleton::Unbind() {
    _tracks.clear();
    _boundClips.clear();
}

void Skeleton::Invalidate() {
    _isPosed.assign(_joints.size(), false);
    // A bone's transform is made fresh only after its pose has been asked for. Bones that nobody
    // has asked about since they were all marked are still marked, and marking them again would
    // only visit each.
    if (!_mayBeFresh && _markedJoints == _joints.size()) {
        return;
    }
    _mayBeFresh = false;
    // Joints found later raise the count past this, so the next Invalidate marks them too, even if
    // no bone was read in between.
    _markedJoints = _joints.size();
    for (const Joint& joint : _joints) {
        if (joint.object) {
            joint.object->MarkTransformStale();
        }
    }
}

void Skeleton::Pose(std::span<const LayerPlayer> layers, std::span<const float> weights) {
    _chosen.resize(_joints.size());
    std::iota(_chosen.begin(), _chosen.end(), 0);
    Blend(layers, weights);
}

void Skeleton::Pose(std::span<const LayerPlayer> layers, std::span<const float> weights,
                    const SceneObject& bone) {
    _chosen.clear();
    // Joints found since Invalidate have no flag yet and start as not posed.
    _isPosed.resize(_joints.size(), false);
    // Posing a joint poses every joint above it.
    if (const auto own = _jointOf.find(&bone); own != _jointOf.end() && _isPosed[own->second]) {
        return;
    }
    // Bones without a joint are stepped over, but their ancestors are still posed, since the
    // bone's world transform depends on them. The owner itself is never posed.
    for (const SceneObject* object = &bone; object != nullptr && object != &_owner;
         object = object->Parent().Get()) {
        const auto joint = _jointOf.find(object);
        if (joint != _jointOf.end() && !_isPosed[joint->second]) {
            _chosen.push_back(joint->second);
        }
    }
    if (!_chosen.empty()) {
        Blend(layers, weights);
    }
}

// Every step works joint by joint, so that posing some joints gives them the values that posing
// them all would.
void Skeleton::Blend(std::span<const LayerPlayer> layers, std::span<const float> weights) {
    _result.resize(_joints.size());
    for (const int joint : _chosen) {
        _result[joint] = _joints[joint].rest;
    }
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const auto stack = layers[index].Stack();
        // A layer whose only state has no clips would just show what lies below it.
        if (weights[index] <= 0.0f || (stack.size() == 1 && stack[0].clips.empty())) {
            continue;
        }
        // The oldest state is the base at full strength, and its own Weight is not used. A newer
        // state with weight 0.25 then leaves it 0.75.
        PoseState(stack.front(), _layerPose);
        for (const LayerPlayer::Playing& playing : stack.subspan(1)) {
            PoseState(playing, _statePose);
            MixInto(_layerPose, _statePose, playing.Weight());
        }
        const std::vector<std::string>& mask = layers[index].Layer().mask;
        // A full layer without a mask hides everything below, so its pose is copied rather than
        // mixed.
        const bool replaces = mask.empty() && weights[index] >= 1.0f;
        for (const int joint : _chosen) {
            if (replaces) {
                _result[joint] = _layerPose[joint];
            } else if (mask.empty() || IsInMask(_joints[joint], mask)) {
                ::korvath::MixInto(_result[joint], _layerPose[joint], weights[index]);
            }
        }
    }
    _isPosed.resize(_joints.size(), false);
    for (const int joint : _chosen) {
        _isPosed[joint] = true;
        if (const Handle<SceneObject>& object = _joints[joint].object) {
            const NodePose& pose = _result[joint];
            object->SetLocalTransform(pose.position, pose.rotation, pose.scale);
        }
    }
}

// Entries of joints that are not chosen keep whatever an earlier pose left there, so they must not
// be read.
void Skeleton::CopyChosen(const Poses& from, Poses& to) const {
    to.resize(from.size());
    for (const int joint : _chosen) {
        to[joint] = from[joint];
    }
}

void Skeleton::MixInto(Poses& poses, const Poses& others, float share) const {
    for (const int joint : _chosen) {
        ::korvath::MixInto(poses[joint], others[joint], share);
    }
}

int Skeleton::JointNamed(const std::string& name) {
    // A failed search is remembered as -1 and not repeated. The root motion name stays at -1 as
    // well, so its track moves no joint.
    const auto [entry, isNew] = _jointByName.try_emplace(name, -1);
    if (isNew && name != RootMotionNode) {
        if (const Handle<SceneObject> object = _owner.FindDescendant(name)) {
            entry->second = static_cast<int>(_joints.size());
            // The transform that the object has now becomes its rest pose, read before the object
            // is given the pose source.
            _joints.push_back(
                {object, {object->LocalPosition(), object->LocalRotation(), object->LocalScale()}});
            _jointOf.emplace(object.Get(), entry->second);
            object->SetPoseSource(&_source);
        }
    }
    return entry->second;
}

void Skeleton::Bind(const ClipData& clip) {
    std::vector<int> joints;
    for (const ClipTrack& track : clip.tracks) {
        const int joint = joints.emplace_back(JointNamed(track.node));
        // The ratio of hip heights gives the size: hips resting at 1.2 against 1.0 in the clip
        // make 1.2. Heights of zero or less are passed over, which also avoids dividing by zero.
        // One size serves all clips, taken from the latest bound that qualifies.
        if (joint >= 0 && _joints[joint].object == Bone(HumanoidBone::Hips) &&
            track.rest.position.y > 0.0f && _joints[joint].rest.position.y > 0.0f) {
            _size = _joints[joint].rest.position.y / track.rest.position.y;
        }
    }
    // Of two tracks of one joint, the later wins.
    std::vector<int>& tracks = _tracks[&clip];
    // Must come after the loop above, which may have added joints.
    tracks.assign(_joints.size(), -1);
    for (int track = 0; track < std::ssize(joints); ++track) {
        if (joints[track] >= 0) {
            tracks[joints[track]] = track;
        }
    }
}

// Starts from the layers below, so that joints without a track keep showing them. Throws if the
// clip was never bound.
void Skeleton::Sample(const ClipData& clip, float progress, Poses& poses) const {
    CopyChosen(_result, poses);
    const std::vector<int>& tracks = _tracks.at(&clip);
    for (const int joint : _chosen) {
        // The table is as long as the joint list was at binding, so joints found later lie past
        // its end.
        if (joint >= std::ssize(tracks) || tracks[joint] < 0) {
            continue;
        }
        const ClipTrack& track = clip.tracks[tracks[joint]];
        const NodePose& rest = _joints[joint].rest;
        NodePose& pose = poses[joint] = track.Sample(progress * clip.duration);
        // Only the offset from the clip's rest is scaled. With a size of 1.2, a track at 0.9 that
        // rests at 1.0 puts a bone resting at 1.2 at 1.2 - 0.12 = 1.08.
        pose.position = rest.position + (pose.position - track.rest.position) * _size;
    }
}

// Bones that a state does not move, and all bones of a state without clips, show the layers below.
void Skeleton::PoseState(const LayerPlayer::Playing& playing, Poses& poses) {
    float total = 0.0f;
    for (const auto& [clip, weight, root] : playing.clips) {
        if (total == 0.0f) {
            Sample(*clip, playing.progress, poses);
        } else {
            Sample(*clip, playing.progress, _clipPose);
            // Keeps a running average, so the weights need not add up to 1. For 0.5, 0.3 and 0.2
            // the shares are 0.3 / 0.8 = 0.375 and then 0.2, which leaves the first clip 0.625 *
            // 0.8 = 0.5.
            MixInto(poses, _clipPose, weight / (total + weight));
        }
        total += weight;
    }
    if (playing.clips.empty()) {
        CopyChosen(_result, poses);
    }
}

// Mask names are looked up only among the names that JointNamed has resolved; others match
// nothing.
bool Skeleton::IsInMask(const Joint& joint, std::span<const std::string> mask) const {
    return joint.object && std::ranges::any_of(mask, [&](const std::string& name) {
               const auto top = _jointByName.find(name);
               return top != _jointByName.end() && top->second >= 0 &&
                      _joints[top->second].object &&
                      joint.object->IsInside(*_joints[top->second].object);
           });
}

} // namespace korvath
