#pragma once

#include "engine/animation/animator_controller.h"

namespace korvath {

/// A controller with every name resolved. States refer to one another by index.
struct StateGraph {
    struct Motion {
        float at = 0.0f;
        std::string clip;
        ParameterId mixBy;
        std::vector<Motion> mix;
        int slot = -1; ///< Of a motion with a clip: its place among all of those of the graph.
    };

    struct Variant {
        int id = 0;
        Motion motion;
        float blend = 0.0f;
        ParameterId speedBy;
        bool matchGround = false;
        ParameterId timeBy;
        Vec2 timeRange{0.0f};
        int next = -1; ///< -1 to stay on the last frame.
        float free = 0.0f;
    };

    struct Transition {
        int to = 0;
        ParameterId trigger;
        AnimatorCondition condition;
        float after = 0.0f;
        std::optional<float> blend;
    };

    struct State {
        std::string name;
        int layer = 0;
        ParameterId trigger;
        ParameterId select;
        bool follow = false;
        std::vector<Variant> variants; ///< By rising id; never empty.
        std::vector<Transition> exits;

        const Variant* FindVariant(int id) const;
    };

    struct Layer {
        int initial = 0;
        float weight = 1.0f;
        std::vector<std::string> mask;
        AnimatorCondition release;
        std::vector<Transition> triggered; ///< Ways out of any state that take a trigger.
        std::vector<Transition> automatic; ///< Those that take none.
        /// Every trigger that a way out of one of its states takes, by rising hash.
        std::vector<ParameterId> triggers;

        bool Answers(ParameterId trigger) const;
    };

    StateGraph(std::span<const AnimatorLayer> layers,
               std::span<const AnimatorFragment* const> fragments);

    /// The state's index, or -1.
    int FindState(ParameterId name) const;
    const State* StateOfTrigger(ParameterId trigger) const;

    std::vector<ParameterInfo> parameters;
    AnimatorParameters startingValues;
    std::vector<State> states;
    std::vector<Layer> layers;
    int clipMotions = 0; ///< How many motions have a clip.
};

/// Floats that every animator measures from the motion of its own object, for controllers to use.
/// Lengths are divided by the figure's size, so that they can be compared with the clips.
namespace measured {
/// Metres a second across the plane that the object stands on.
inline constexpr const char* Speed = "TravelSpeed";
/// Degrees, -180 to 180, from the object's forward to where it is going; positive to the right.
inline constexpr const char* Heading = "TravelHeading";
/// Seconds since its height last changed.
inline constexpr const char* LevelTime = "LevelTime";
} // namespace measured

} // namespace korvath
