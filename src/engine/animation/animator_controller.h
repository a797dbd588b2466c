#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator_parameters.h"
#include "engine/content/content_library.h"
#include "engine/core/math.h"

// The data that an Animator plays; docs/formats/animators.md shows how it is written.

namespace korvath {

struct ClipData;
struct ClipSummary;
struct StateGraph;

/// One clip, or a mix of the two neighbouring motions between whose `at` a parameter lies.
struct AnimatorMotion {
    float at = 0.0f;
    std::string clip;
    std::string mixBy;
    std::vector<AnimatorMotion> mix; ///< By rising `at`. They play in step with one another.
};

/// One or more variants of a state. Records of the same name add to one another; the first of them
/// settles `layer`, `trigger`, `from`, `when`, `select` and `follow`.
struct AnimatorState : AnimatorMotion {
    std::string name; ///< When empty, the trigger's.
    std::string layer;
    std::string trigger; ///< Enters the state.
    std::string from; ///< The states, space-separated, in which the trigger works; empty for all.
    std::optional<std::string> when; ///< The trigger's condition, in place of the layer's guard.
    std::string select;  ///< The int that chooses the variant on entry; by default "<trigger>Id".
    bool follow = false; ///< Changes variant whenever `select` does.

    int id = 0;
    std::vector<std::string> clips; ///< In place of one motion: variants `id`, `id` + 1 and so on.
    float blend = 0.1f;             ///< Seconds over which the state fades in.
    std::string speedBy;            ///< A float that multiplies the playback rate.
    bool matchGround = false;       ///< Plays at the rate that keeps the feet from sliding.
    std::string timeBy;             ///< A float that scrubs the motion in place of the clock.
    Vec2 timeRange{0.0f, 1.0f};     ///< The values of `timeBy` at the start and at the end.
    std::string next;               ///< Follows a clip that does not loop; by default `initial`.
    bool hold = false;              ///< Stays on the last frame instead.
    /// From this share of its length on, once all its events have fired, a triggered state gives
    /// way to the layer's `release`. Above 1 it never does.
    float free = 0.6f;
};

struct AnimatorTransition {
    std::string from; ///< States, space-separated; empty for all of the layer.
    std::string to;
    std::string trigger;
    std::string when;
    float after = 0.0f;         ///< Seconds that must have been spent in the state.
    std::optional<float> blend; ///< In place of the target's own.
};

struct AnimatorLayer {
    std::string name;
    std::string initial; ///< The state in which the layer starts, and to which it returns.
    float weight = 1.0f;
    std::vector<std::string>
        mask;            ///< The bones, with all below them, that it moves; empty for all.
    std::string guard;   ///< A condition on the triggers of its states.
    std::string release; ///< A condition that cuts the tail of a triggered state short.
};

/// States and transitions. As an asset of its own it joins every controller that gathers the
/// folder it lies in, so that a new move needs no change to a shared file.
struct AnimatorFragment {
    /// Starting values. Triggers and the ints that select variants need no entry.
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

/// Clip ids, and the ids of the clips that play in their place.
using ClipOverrides = std::map<std::string, std::string>;

/// A layered state machine over clips. It must not be changed once it has been used.
class AnimatorController : public AnimatorFragment, public ICheckedAsset {
public:
    std::string gathers; ///< A folder of the content, whose fragments are added to its own states.
    std::vector<AnimatorLayer> layers;
    ClipOverrides overrides;

    /// The summary of the clip that `trigger` plays when "<trigger>Id" is `id` (of a mix, the
    /// first), or null. Its duration and events are those that the game will see. It is read
    /// without keeping the clip's tracks held, and stays good while the asset store lasts.
    const ClipSummary* FindClip(std::string_view trigger, int id) const;
    /// The ids that `trigger` has clips for, in rising order.
    std::vector<int> IdsOf(std::string_view trigger) const;
    /// Every parameter, those of the triggers included.
    const std::vector<ParameterInfo>& Parameters() const;

    /// A copy that plays `replacement` wherever this one plays `clip`.
    std::shared_ptr<const AnimatorController> WithOverride(const std::string& clip,
                                                           const std::string& replacement) const;
    /// The clip that plays where the states name `id`. Whoever plays it keeps the pointer.
    std::shared_ptr<const ClipData> ResolveClip(const std::string& id) const;
    /// The id of the clip that plays where the states name `id`.
    const std::string& PlayedClipId(const std::string& id) const;
    /// The states of the controller and its fragments, linked up on first use. Throws
    /// std::invalid_argument when they refer to a state, layer or parameter that does not exist.
    const StateGraph& Graph() const;
    /// Links the states and loads every clip.
    void Check() const override;

private:
    mutable std::shared_ptr<const StateGraph> _graph;
};

} // namespace korvath
