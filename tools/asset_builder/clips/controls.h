#pragma once

#include <array>

#include "../script/script.h"

namespace korvath::asset_builder {

enum Side { Left, Right };

/// Where each control starts among the numbers of a pose. docs/formats/clips.md explains them.
namespace control {

inline constexpr int Root = 0;
inline constexpr int Turn = Root + 3;
inline constexpr int Hips = Turn + 1;
inline constexpr int Body = Hips + 3;
inline constexpr int Spine = Body + 3;
inline constexpr int Head = Spine + 3;
inline constexpr int Gaze = Head + 3;
inline constexpr int Air = Gaze + 1;
inline constexpr int Wind = Air + 1;
inline constexpr int FirstOfSides = Wind + 1;

// These exist once for each side (see Of), with x and yaw counted outwards.
inline constexpr int Foot = 0;
inline constexpr int FootAngles = Foot + 3;
inline constexpr int Knee = FootAngles + 2;
inline constexpr int Hand = Knee + 1;
inline constexpr int HandPinned = Hand + 3;
inline constexpr int Elbow = HandPinned + 1;
inline constexpr int Wrist = Elbow + 1;
inline constexpr int Aim = Wrist + 3;
inline constexpr int Fist = Aim + 1;
// Worked out at each key from those above. Limbs move between keys in these forms: in the clip's
// own space, where what stands still does not slide, and carried by the trunk, where limbs arc.
inline constexpr int FootInClip = Fist + 1;
inline constexpr int FootYawInClip = FootInClip + 3;
inline constexpr int FootCarried = FootYawInClip + 1;
inline constexpr int HandInClip = FootCarried + 3;
inline constexpr int ArmDirection = HandInClip + 3;
inline constexpr int ArmLength = ArmDirection + 3;
inline constexpr int SideSize = ArmLength + 1;

inline constexpr int Count = FirstOfSides + 2 * SideSize;

constexpr int Of(Side side, int control) {
    return FirstOfSides + side * SideSize + control;
}

} // namespace control

/// A humanoid's pose as an animator thinks of it: where the hips, hands and feet are.
struct Controls {
    std::array<float, control::Count> numbers{};

    float& operator[](int index) { return numbers[index]; }
    float operator[](int index) const { return numbers[index]; }
    Vec3 Vector(int index) const {
        return {numbers[index], numbers[index + 1], numbers[index + 2]};
    }
    void SetVector(int index, Vec3 value);
};

/// Turns a vector whose x is counted outwards into an ordinary one, and back.
inline Vec3 Outwards(Side side, Vec3 vector) {
    return {side == Left ? -vector.x : vector.x, vector.y, vector.z};
}

/// A pose being changed by the words of a key.
struct PoseEdit {
    Controls pose;
    std::set<int> given; ///< The controls that were set, by their first number.
};

/// Named poses. One sets only the controls that it mentions, so poses can be laid over each other.
class PoseLibrary {
public:
    /// Carries out a "pose" statement.
    void Define(Statement& statement);
    /// Applies pose names and control=value words from left to right.
    void Apply(std::span<const Words::Word> words, bool mirrored, PoseEdit& edit,
               const Words& asker) const;

private:
    std::map<std::string, std::vector<Words::Word>> _poses;
};

} // namespace korvath::asset_builder
