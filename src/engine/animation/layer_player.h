#pragma once

#include "engine/animation/state_graph.h"
#include "engine/assets/clip_data.h"

namespace korvath {

/// The node whose track in a clip is root motion: it moves the whole figure and not the bone.
inline constexpr std::string_view RootMotionNode = "Root";

/// What happened while a layer advanced.
struct PlaybackResult {
    std::vector<const ClipEvent*> events;
    Vec3 travel{0.0f}; ///< In the figure's space as it stood before.
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Runs one layer of a state graph: takes its transitions and keeps its clips' clocks.
///
/// Only the newest state gives events and root motion. Those that are fading out are only seen.
class LayerPlayer {
public:
    struct WeightedClip {
        const ClipData* clip = nullptr;
        float weight = 0.0f;
        const ClipTrack* root = nullptr; ///< The clip's root motion, if it has any.
    };

    struct Playing {
        int state = 0;
        const StateGraph::Variant* variant = nullptr;
        std::vector<WeightedClip> clips; ///< None in a state without a motion.
        float progress = 0.0f;           ///< 0 to 1 through the motion.
        float age = 0.0f;                ///< Seconds.
        float blend = 0.0f;
        bool hasStarted = false; ///< Events at the very start have fired.
        bool hasLooped = false;

        /// How far it covers the states that were entered before it.
        float Weight() const;
    };

    /// The controller and the parameters must outlive the player.
    LayerPlayer(const AnimatorController& controller, int layer, AnimatorParameters& parameters);

    void Advance(float seconds, PlaybackResult& result);
    /// Cuts straight to a state.
    void Play(int state, float progress);

    /// From the oldest to the newest; never empty.
    std::span<const Playing> Stack() const { return _stack; }
    /// Every clip that it has played, in the order in which it first played them. The clips of the
    /// stack are always among them.
    std::span<const ClipData* const> HeldClips() const { return _heldClips; }
    const StateGraph::Layer& Layer() const { return *_layer; }

private:
    void TakeTrigger();
    void TakeAutomaticTransitions();
    bool TakeAutomaticTransition();
    bool IsOpen(const StateGraph::Transition& transition) const;
    bool IsFree(const Playing& playing) const;
    void Enter(int state, std::optional<float> blend);
    const StateGraph::Variant& VariantFor(const StateGraph::State& state) const;

    /// Returns the seconds that were left when a motion that does not loop ended, if it did.
    std::optional<float> Run(Playing& playing, float seconds, PlaybackResult* result);
    void WeighClips(const StateGraph::Motion& motion, float weight, Playing& playing);
    float CyclesPerSecond(const Playing& playing) const;

    const AnimatorController* _controller;
    const StateGraph* _graph;
    const StateGraph::Layer* _layer;
    AnimatorParameters* _parameters;
    std::vector<Playing> _stack;
    struct ResolvedClip {
        std::shared_ptr<const ClipData> clip;
        const ClipTrack* root = nullptr;
    };
    /// By the slot of the motion. Holds every clip that the player has played, so that the raw
    /// pointers above stay good.
    std::vector<ResolvedClip> _resolvedClips;
    std::vector<const ClipData*> _heldClips;
};

} // namespace korvath
