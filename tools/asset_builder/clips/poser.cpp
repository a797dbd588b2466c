/*
 * Turns controls into bone rotations in two stages. Complete runs on each key: it holds limbs that
 * were not mentioned in place and works out the forms in which hands and feet are interpolated.
 * Solve takes an interpolated pose, lowers the hips until the legs reach, and then bends legs,
 * arms, neck and scarf. Both build on the same frames for hips and chest, which lie in the space
 * of the root, while the numbers named InClip lie outside it and must pass through RootFrame.
 */
#include "poser.h"

namespace korvath::asset_builder {
namespace {

using namespace control;

constexpr Quat NoTurn(1.0f, 0.0f, 0.0f, 0.0f);
// In order from the hips up, as ChestFrame chains them. Each takes a third of the spine's angles.
constexpr std::array SpineBones{"Spine", "Chest", "UpperChest"};
constexpr float HeelToBall = 0.2f;
/// A limb is never quite straight, since its joint would snap as it got there.
constexpr float FullestReach = 0.997f;

float SignOf(Side side) {
    return side == Left ? -1.0f : 1.0f;
}

/// Turns a rotation worked out for the right side into the one for `side`.
Quat ForSide(Side side, Quat turn) {
    // A mirror image across x keeps the turn about x and reverses those about y and z. Applying it
    // twice gives the first rotation back, so it also takes a left-side rotation into right-side
    // space.
    return side == Right ? turn : Quat(turn.w, turn.x, -turn.y, -turn.z);
}

/// The angles, in degrees, by which the two bones of a limb leave the line to its target.
Vec2 BendAngles(float upper, float lower, float distance) {
    distance = Clamp(distance, 0.12f * (upper + lower), FullestReach * (upper + lower));
    const auto opposite = [&](float near, float far) {
        const float cosine =
            (near * near + distance * distance - far * far) / (2 * near * distance);
        return std::acos(Clamp(cosine, -1.0f, 1.0f)) * RadiansToDegrees;
    };
    return {opposite(upper, lower), opposite(lower, upper)};
}

/// Points a hanging limb along `direction` by way of `middle`, the middle of its range, so that it
/// does not twist wherever it can really go.
Quat PointLimb(Quat middle, Vec3 direction) {
    return FromToRotation(middle * axis::Down, direction) * middle;
}

} // namespace

// Keeps a reference to the rig, which must outlive the poser.
Poser::Poser(const Rig& rig) : _rig(rig) {
    Bone("Hips");
}

Controls Poser::Complete(PoseEdit edit, const Controls* previous) const {
    Controls& pose = edit.pose;
    const Frame root = RootFrame(pose);
    const Frame hips = HipsFrame(pose);
    const Frame chest = ChestFrame(pose);
    for (const Side side : {Left, Right}) {
        if (previous) {
            // Must come first, since it rewrites the places read below. The frames above stay
            // valid because it changes only numbers of feet and hands. `previous` has to be a
            // completed pose, as its FootInClip is read.
            KeepPlanted(edit, *previous, side);
        }
        const Vec3 ball = Vec3(0.0f, RestOf(Bone(side, "Toes")).y, RestOf(Bone(side, "Toes")).z);
        const Vec3 foot = Outwards(side, pose.Vector(Of(side, Foot))) + ball;
        // On the ground a foot's place is counted from the root. In the air it is counted from the
        // hips at rest, so the feet go along as the body moves and leans.
        const Vec3 footInRoot = pose[Air] < 0.5f ? foot : hips.Carry(foot - RestOf(Bone("Hips")));
        pose.SetVector(Of(side, FootInClip), root.Carry(footInRoot));
        pose.SetVector(Of(side, FootCarried), hips.Localize(footInRoot));
        // Outward yaw becomes ordinary yaw: with a turn of 90, a left foot turned 10 outwards
        // points to 80.
        pose[Of(side, FootYawInClip)] = pose[Turn] + SignOf(side) * pose[Of(side, FootAngles) + 1];

        const Vec3 hand = Outwards(side, pose.Vector(Of(side, Hand)));
        const Vec3 chestRest = RestOf(Bone("UpperChest"));
        const Vec3 handInRoot =
            pose[Of(side, HandPinned)] > 0.5f ? hand : chest.Carry(hand - chestRest);
        // The arm from its socket to the hand, in the space of the chest. Direction and length are
        // stored apart so that the hand swings round the shoulder between keys instead of cutting
        // across.
        const Vec3 arm = chest.Localize(handInRoot) + chestRest - RestOf(Bone(side, "UpperArm"));
        pose.SetVector(Of(side, HandInClip), root.Carry(handInRoot));
        pose.SetVector(Of(side, ArmDirection), Normalized(arm));
        pose[Of(side, ArmLength)] = std::min(Length(arm), 0.62f);
    }
    return pose;
}

std::vector<NodePose> Poser::Solve(Controls pose, float flutter) const {
    std::vector<NodePose> bones;
    for (const ModelNode& node : _rig.Nodes()) {
        bones.push_back({node.pose.position});
    }
    // Has to happen before any frame is taken, since every limb hangs from the hips. `pose` is a
    // copy, so the caller's numbers stay as they were.
    LowerHipsToReachGround(pose);
    const Frame root = RootFrame(pose);
    const Frame hips = HipsFrame(pose);
    bones[Bone("Root")] = {root.position, root.rotation};
    bones[Bone("Hips")] = {hips.position, hips.rotation};
    for (const char* name : SpineBones) {
        bones[Bone(name)].rotation = Euler(pose.Vector(Spine) / 3.0f);
    }

    const Quat look = Euler(pose.Vector(Head));
    // A gaze of 0 lets the head ride on the chest. At 1 the chest's rotation is taken out, so the
    // head keeps its direction relative to the root however the body leans.
    const Quat head = Slerp(look, Inverse(ChestFrame(pose).rotation) * look, pose[Gaze]);
    const Quat neck = Slerp(NoTurn, head, 0.45f);
    bones[Bone("Neck")].rotation = neck;
    // The neck has already taken 0.45 of the turn, and the head adds what is left, so that both
    // together give `head`.
    bones[Bone("Head")].rotation = Inverse(neck) * head;

    for (const Side side : {Left, Right}) {
        SolveLeg(pose, side, bones);
        SolveArm(pose, side, bones);
    }
    SolveScarf(pose, flutter, bones);
    return bones;
}

int Poser::Bone(std::string_view name) const {
    const int bone = _rig.Find(name);
    if (bone < 0) {
        throw std::runtime_error(fmt::format("the rig has no bone \"{}\"", name));
    }
    return bone;
}

int Poser::Bone(Side side, std::string_view name) const {
    return Bone(std::string(side == Left ? "Left" : "Right").append(name));
}

Poser::Frame Poser::RootFrame(const Controls& pose) {
    return {pose.Vector(Root), Euler(0.0f, pose[Turn], 0.0f)};
}

Poser::Frame Poser::HipsFrame(const Controls& pose) const {
    return {RestOf(Bone("Hips")) + pose.Vector(Hips), Euler(pose.Vector(Body))};
}

Poser::Frame Poser::ChestFrame(const Controls& pose) const {
    Frame frame = HipsFrame(pose);
    int parent = Bone("Hips");
    for (const char* name : SpineBones) {
        // Rest positions share one space, so the difference between two of them is the offset from
        // parent to child.
        frame = {frame.Carry(RestOf(Bone(name)) - RestOf(parent)),
                 frame.rotation * Euler(pose.Vector(Spine) / 3.0f)};
        parent = Bone(name);
    }
    return frame;
}

// A foot turns about its ball, and about its heel when the toes are raised.
Poser::Frame Poser::AnkleFrame(const Controls& pose, Side side) const {
    const Frame hips = HipsFrame(pose);
    const float pitch = pose[Of(side, FootAngles)];
    Vec3 grounded = RootFrame(pose).Localize(pose.Vector(Of(side, FootInClip)));
    // With the toes raised by 30 degrees, the ball must be 0.2 * sin(30) = 0.1 m higher for the
    // heel to stay on the ground.
    const float heelDrop = HeelToBall * std::sin(std::max(-pitch, 0.0f) * DegreesToRadians);
    // The ground is at height 0 in the clip, which is -Root.y in the space of the root. The ball
    // is not allowed below its rest height above that.
    grounded.y = std::max(grounded.y, RestOf(Bone(side, "Toes")).y + heelDrop - pose[Root + 1]);

    const Vec3 ball = Lerp(grounded, hips.Carry(pose.Vector(Of(side, FootCarried))), pose[Air]);
    const Quat rotation =
        Slerp(Euler(pitch, pose[Of(side, FootYawInClip)] - pose[Turn], 0.0f),
              hips.rotation * Euler(pitch, SignOf(side) * pose[Of(side, FootAngles) + 1], 0.0f),
              pose[Air]);
    // Placing the ankle from the ball makes the foot pivot there when it pitches.
    return {ball + rotation * (RestOf(Bone(side, "Foot")) - RestOf(Bone(side, "Toes"))), rotation};
}

void Poser::KeepPlanted(PoseEdit& edit, const Controls& previous, Side side) const {
    Controls& pose = edit.pose;
    // Carries a place out of the old root into the clip and back into the new root, so that it
    // stays put while the root moves or turns.
    const auto restate = [&](int place) {
        const Vec3 inClip = RootFrame(previous).Carry(Outwards(side, previous.Vector(place)));
        pose.SetVector(place, Outwards(side, RootFrame(pose).Localize(inClip)));
    };
    if (!edit.given.contains(Of(side, Foot)) && pose[Air] < 0.5f && previous[Air] < 0.5f) {
        const Vec3 ball = RootFrame(pose).Localize(previous.Vector(Of(side, FootInClip)));
        const Vec3 toes = RestOf(Bone(side, "Toes"));
        pose.SetVector(Of(side, Foot), Outwards(side, ball - Vec3(0.0f, toes.y, toes.z)));
        if (!edit.given.contains(Of(side, FootAngles))) {
            // Takes the root's own turn off the foot. If the root turns from 0 to 30, the left
            // foot's outward yaw grows by 30, which is -30 in ordinary yaw, and the foot keeps its
            // direction in the clip.
            pose[Of(side, FootAngles) + 1] -= SignOf(side) * (pose[Turn] - previous[Turn]);
        }
    }
    if (!edit.given.contains(Of(side, Hand)) && pose[Of(side, HandPinned)] > 0.5f) {
        restate(Of(side, Hand));
    }
}

void Poser::LowerHipsToReachGround(Controls& pose) const {
    constexpr float deepest = 0.2f;
    for (const Side side : {Left, Right}) {
        const int thigh = Bone(side, "UpperLeg");
        const float reach = FullestReach * LengthOf(thigh, Bone(side, "Foot"));
        const Vec3 leg = HipsFrame(pose).Carry(RestOf(thigh) - RestOf(Bone("Hips"))) -
                         AnkleFrame(pose, side).position;
        // How far above the ankle the hip joint can be with the leg at full reach. A reach of 0.8
        // and a foot 0.48 away sideways allow 0.64, so a joint at 0.7 has to sink by 0.06. The
        // inner maximum covers a foot farther away than the leg is long.
        const float highest =
            std::sqrt(std::max(reach * reach - SquaredLength(Horizontal(leg)), 0.f));
        // A foot that is raised or in the air carries no weight and should not pull the hips down.
        const float bearing =
            (1.0f - InverseLerp(0.04f, 0.16f, pose[Of(side, FootInClip) + 1] - pose[Root + 1])) *
            (1.0f - InverseLerp(0.0f, 0.15f, pose[Air]));
        // The second leg is measured from the hips as the first has left them, so it adds only
        // what it still lacks.
        pose[Hips + 1] -= Clamp(leg.y - highest, 0.0f, deepest) * bearing;
    }
}

void Poser::SolveLeg(const Controls& pose, Side side, std::vector<NodePose>& bones) const {
    const int thigh = Bone(side, "UpperLeg");
    const int shin = Bone(side, "LowerLeg");
    const int foot = Bone(side, "Foot");
    const Frame hips = HipsFrame(pose);
    const Frame ankle = AnkleFrame(pose, side);
    const Vec3 leg = hips.Localize(ankle.position) - (RestOf(thigh) - RestOf(Bone("Hips")));
    const Quat pointed = PointLimb(Euler(-35.0f, 0.0f, 0.0f), leg);

    // The knee bends about much the same axis as the ankle.
    const Vec3 hinge = Inverse(hips.rotation * pointed) * ankle.rotation * axis::Right;
    // The floor of 0.3 limits the angle to about 73 degrees either way, so a foot turned far round
    // cannot spin the knee.
    const float follow = std::atan2(-hinge.z, std::max(hinge.x, 0.3f)) * RadiansToDegrees;
    const float swivel = 0.8f * follow + SignOf(side) * pose[Of(side, Knee)];
    const Vec2 bend = BendAngles(LengthOf(thigh, shin), LengthOf(shin, foot), Length(leg));
    // The thigh leaves the line to the ankle by the first angle, and the shin comes back by both,
    // which puts its end on the target.
    bones[thigh].rotation = pointed * Euler(-bend.x, swivel, 0.0f);
    bones[shin].rotation = Euler(bend.x + bend.y, 0.0f, 0.0f);
    // Takes out everything the foot inherits, so that it ends up exactly as AnkleFrame wants it.
    bones[foot].rotation =
        Inverse(hips.rotation * bones[thigh].rotation * bones[shin].rotation) * ankle.rotation;

    const float onGround = (1.0f - InverseLerp(0.04f, 0.14f, pose[Of(side, FootInClip) + 1])) *
                           (1.0f - Clamp01(pose[Air]));
    // Undoes the foot's pitch at the toes, which keeps them flat while the heel rises: a pitch of
    // 30 bends them back by 30.
    const float toeBend = Clamp(pose[Of(side, FootAngles)], 0.0f, 70.0f) * onGround;
    bones[Bone(side, "Toes")].rotation = Euler(-toeBend, 0.0f, 0.0f);
}

// Worked out as a right arm in the space of the chest.
void Poser::SolveArm(const Controls& pose, Side side, std::vector<NodePose>& bones) const {
    const Frame chest = ChestFrame(pose);
    const Vec3 socket = RestOf(Bone(Right, "UpperArm"));
    const Vec3 collar = RestOf(Bone(Right, "Shoulder"));
    // Normalized again because a direction interpolated between two keys comes out shorter than 1.
    const Vec3 carried =
        Normalized(pose.Vector(Of(side, ArmDirection))) * pose[Of(side, ArmLength)];
    const Vec3 pinned =
        chest.Localize(RootFrame(pose).Localize(pose.Vector(Of(side, HandInClip)))) +
        RestOf(Bone("UpperChest")) - Outwards(side, socket);
    // Mirrored to the right side here, and `set` mirrors the rotations back. A flag between 0 and
    // 1, as found between keys, blends the two targets.
    const Vec3 wanted = Outwards(side, Lerp(carried, pinned, pose[Of(side, HandPinned)]));

    const float upperLength = LengthOf(Bone(side, "UpperArm"), Bone(side, "LowerArm"));
    const float lowerLength = LengthOf(Bone(side, "LowerArm"), Bone(side, "Hand"));
    const Vec3 stretch = ClampLength(wanted / (upperLength + lowerLength), 1.0f);
    const Quat shrug = Euler(0.0f, -16.0f * stretch.z, 22.0f * std::max(stretch.y, 0.0f));
    // The shrug moves the socket, so the arm is measured again from where the socket now is.
    // Otherwise the hand would miss its target by that movement.
    const Vec3 arm = socket + wanted - (collar + shrug * (socket - collar));

    const Vec2 bend = BendAngles(upperLength, lowerLength, Length(arm));
    // Pointed the shortest way, an arm that hangs or trails would have its elbow in the ribs.
    const Vec3 along = Normalized(arm);
    // An arm straight down gets the full 32 degrees, and one held level or pointing forwards gets
    // none.
    const float flare = 32.0f * (1.0f - along.z) * Clamp01(-1.5f * along.y);
    const Quat upper = PointLimb(Euler(-90.0f, 30.0f, 0.0f), arm) *
                       Euler(bend.x, -pose[Of(side, Elbow)] - flare, 0.0f);
    const Quat lower = Euler(-bend.x - bend.y, 0.0f, 0.0f);
    const Quat wrist = Euler(pose.Vector(Of(side, Wrist)));
    // Takes out the chest and the arm, so that with a full aim the wrist's angles count from the
    // root instead of the forearm.
    const Quat aimed = Inverse(ForSide(side, chest.rotation) * upper * lower) * wrist;
    const float fist = pose[Of(side, Fist)];

    const auto set = [&](std::string_view name, Quat turn) {
        bones[Bone(side, name)].rotation = ForSide(side, turn);
    };
    set("Shoulder", shrug);
    set("UpperArm", Inverse(shrug) * upper);
    set("LowerArm", lower);
    set("Hand", Slerp(wrist, aimed, pose[Of(side, Aim)]));
    set("Fingers", Euler(0.0f, 0.0f, -88.0f * fist));
    set("FingerTips", Euler(0.0f, 0.0f, -100.0f * fist));
    set("Thumb", Euler(38.0f * fist, 0.0f, -32.0f * fist));
}

void Poser::SolveScarf(const Controls& pose, float flutter, std::vector<NodePose>& bones) const {
    const float wind = Clamp01(pose[Wind] + 0.6f * pose[Air]);
    float lag = 0.0f;
    for (const auto& [name, lift] : {std::pair{"Scarf", 42.0f}, std::pair{"ScarfMiddle", 14.0f},
                                     std::pair{"ScarfEnd", 6.0f}}) {
        // Each piece follows 1.3 radians behind the one before and swings wider, by 8, 15.8 and
        // 23.6 degrees. A whole turn of `flutter` brings the wave back to its start, and without
        // wind the scarf keeps no turn at all.
        const float wave = std::sin(2.0f * Pi * flutter - lag) * (8.0f + 6.0f * lag);
        bones[Bone(name)].rotation = Euler((lift + wave) * wind, 0.0f, 0.0f);
        lag += 1.3f;
    }
}

} // namespace korvath::asset_builder
