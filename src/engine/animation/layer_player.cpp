/*
 * Runs one layer of a controller as a stack of playing states, the newest on top and the older
 * ones beneath it until it covers them. `Advance` first takes triggers and automatic transitions,
 * then moves the clocks, and follows a finished clip into its next state with the time left over.
 * Older states move without reporting; events and travel come from the state on top. The
 * constructor enters a state and later changes leave at least one, which the uses of
 * `_stack.back()` rely on. Clips are resolved when a state first needs them and then kept by slot.
 */
#include "engine/animation/layer_player.h"

namespace korvath {
namespace {

/// Ends a chain of transitions that would otherwise circle for ever within one frame.
constexpr int MostTransitionsAtOnce = 8;
constexpr std::size_t MostStatesBlended = 4;
// Stands in for shorter durations, so that a length of 0 is not divided by.
constexpr float ShortestMotion = 0.001f;

// Needs at least one clip. Of equal weights the first wins.
const ClipData& Heaviest(const LayerPlayer::Playing& playing) {
    return *std::ranges::max(playing.clips, {}, &LayerPlayer::WeightedClip::weight).clip;
}

// An event placed past the end of its clip counts as being at 1, so it still fires.
float ProgressOf(const ClipEvent& event, const ClipData& clip) {
    return Clamp01(event.time / std::max(clip.duration, ShortestMotion));
}

/// Adds what lies after the present progress, up to and including `to`.
void Report(const LayerPlayer::Playing& playing, float to, PlaybackResult& result) {
    const ClipData& leader = Heaviest(playing);
    for (const ClipEvent& event : leader.events) {
        const float at = ProgressOf(event, leader);
        // The step leaves out its start and takes in its end, so two steps that meet at 0.5 fire
        // an event there once. `hasStarted` is false at the start of a pass, which lets an event
        // at 0 through.
        if ((at > playing.progress || !playing.hasStarted) && at <= to) {
            result.events.push_back(&event);
        }
    }
    // Taken before the loop, so that the clips of a mix share one facing while `turn` is being
    // added to.
    const Quat facing = result.turn;
    for (const auto& [clip, weight, root] : playing.clips) {
        if (root) {
            const NodePose before = root->Sample(playing.progress * clip->duration);
            const NodePose after = root->Sample(to * clip->duration);
            // Movement is measured relative to the clip's rotation at the start of the step and
            // then turned to `facing`, so that it continues the travel gathered earlier in the
            // update.
            const Quat back = Inverse(before.rotation);
            result.travel += facing * (back * (after.position - before.position)) * weight;
            result.turn *= Slerp(Quat(1.0f, 0.0f, 0.0f, 0.0f), back * after.rotation, weight);
        }
    }
}

} // namespace

float LayerPlayer::Playing::Weight() const {
    // A blend of 0 returns here and is not divided by. Halfway through a fade the weight is 1 -
    // 0.5 * 0.5 = 0.75.
    if (age >= blend) {
        return 1.0f;
    }
    const float rest = 1.0f - age / blend;
    return 1.0f - rest * rest; // Quick at first, so that a press shows at once.
}

// Keeps plain pointers to the controller and the parameters, which must outlive the player.
// `layer` must be an index into the graph's layers.
LayerPlayer::LayerPlayer(const AnimatorController& controller, int layer,
                         AnimatorParameters& parameters)
    : _controller(&controller), _graph(&controller.Graph()), _layer(&_graph->layers[layer]),
      _parameters(&parameters), _resolvedClips(_graph->clipMotions) {
    Enter(_layer->initial, 0.0f);
}

void LayerPlayer::Advance(float seconds, PlaybackResult& result) {
    TakeTrigger();
    TakeAutomaticTransitions();
    for (std::size_t index = 0; index + 1 < _stack.size(); ++index) {
        Run(_stack[index], seconds, nullptr);
    }
    for (int count = 0; count < MostTransitionsAtOnce; ++count) {
        const std::optional<float> left = Run(_stack.back(), seconds, &result);
        const int next = _stack.back().variant->next;
        if (!left || next < 0) {
            break;
        }
        seconds = *left;
        Enter(next, std::nullopt);
        TakeAutomaticTransitions();
    }
    const auto covering = std::find_if(_stack.rbegin(), _stack.rend(),
                                       [](const Playing& each) { return each.Weight() >= 1.0f; });
    if (covering != _stack.rend()) {
        // `covering.base() - 1` is the covering state itself, which stays. Weights of 1, 0.6, 1
        // and 0.3 from the bottom up leave the last two.
        _stack.erase(_stack.begin(), covering.base() - 1);
    }
}

void LayerPlayer::Play(int state, float progress) {
    Enter(state, 0.0f);
    _stack.erase(_stack.begin(), _stack.end() - 1);
    _stack.back().progress = Clamp01(progress);
    // Started at 0, an event at 0 has yet to fire; started later, events up to and including
    // `progress` are skipped.
    _stack.back().hasStarted = progress > 0.0f;
}

// The newest trigger that can work wins. The older ones were overtaken, and are dropped so that
// they do not cut into it a frame later.
void LayerPlayer::TakeTrigger() {
    // A trigger that no state of this layer answers waits for another layer, or for ever.
    if (std::ranges::none_of(_parameters->PendingTriggers(),
                             [&](ParameterId trigger) { return _layer->Answers(trigger); })) {
        return;
    }
    // A copy, newest first, because `ResetTrigger` below changes the list that the span looks
    // into.
    const std::vector<ParameterId> pending(_parameters->PendingTriggers().rbegin(),
                                           _parameters->PendingTriggers().rend());
    const StateGraph::Transition* taken = nullptr;
    // Ways open to the whole layer are tried before the exits of the current state.
    for (const auto* ways : {&_layer->triggered, &_graph->states[_stack.back().state].exits}) {
        for (const ParameterId trigger : pending) {
            for (const StateGraph::Transition& way : *ways) {
                if (way.trigger == trigger) {
                    _parameters->ResetTrigger(trigger);
                    taken = !taken && IsOpen(way) ? &way : taken;
                }
            }
        }
    }
    if (taken) {
        Enter(taken->to, taken->blend);
    }
}

void LayerPlayer::TakeAutomaticTransitions() {
    for (int count = 0; count < MostTransitionsAtOnce && TakeAutomaticTransition(); ++count) {
    }
}

bool LayerPlayer::TakeAutomaticTransition() {
    const Playing& playing = _stack.back();
    const StateGraph::State& state = _graph->states[playing.state];
    for (const auto* ways : {&_layer->automatic, &state.exits}) {
        for (const StateGraph::Transition& way : *ways) {
            // Without the test on `to`, a condition that goes on holding would keep restarting its
            // own target.
            if (way.trigger.IsNone() && way.to != playing.state && IsOpen(way)) {
                // `playing` refers into the stack that `Enter` changes, so it must not be used
                // after this.
                Enter(way.to, way.blend);
                return true;
            }
        }
    }
    // For an id without a variant `VariantFor` gives the first one; comparing addresses keeps that
    // one from being entered anew while it plays.
    if (state.follow && &VariantFor(state) != playing.variant) {
        Enter(playing.state, std::nullopt);
        return true;
    }
    // An empty condition holds, so a layer without a release has to be ruled out before the test.
    if (!state.trigger.IsNone() && playing.state != _layer->initial && !_layer->release.IsEmpty() &&
        _layer->release.Holds(*_parameters) && IsFree(playing)) {
        Enter(_layer->initial, std::nullopt);
        return true;
    }
    return false;
}

bool LayerPlayer::IsOpen(const StateGraph::Transition& transition) const {
    return _stack.back().age >= transition.after && transition.condition.Holds(*_parameters);
}

bool LayerPlayer::IsFree(const Playing& playing) const {
    if (!playing.hasStarted) {
        return false;
    }
    // A loop that has come round counts as played to the end. With `free` at 0.6 and the last
    // event at 0.8, the state is free from 0.8 on.
    const float reached = playing.hasLooped || playing.clips.empty() ? 1.0f : playing.progress;
    if (reached < playing.variant->free) {
        return false;
    }
    // The last event in the list is taken for the latest, so events must be in order of time.
    return playing.clips.empty() || Heaviest(playing).events.empty() ||
           reached >= ProgressOf(Heaviest(playing).events.back(), Heaviest(playing));
}

// The variant is chosen from the parameters as they are on entry. Without `blend` its own fade
// applies.
void LayerPlayer::Enter(int state, std::optional<float> blend) {
    const StateGraph::Variant& variant = VariantFor(_graph->states[state]);
    Playing playing{.state = state, .variant = &variant, .blend = blend.value_or(variant.blend)};
    WeighClips(variant.motion, 1.0f, playing);
    // A state that was only passed through has never been seen, so there is nothing to fade from.
    if (!_stack.empty() && _stack.back().age == 0.0f) {
        _stack.pop_back();
    }
    // A fifth state pushes out the oldest, even one that still shows.
    if (_stack.size() == MostStatesBlended) {
        _stack.erase(_stack.begin());
    }
    _stack.push_back(std::move(playing));
}

const StateGraph::Variant& LayerPlayer::VariantFor(const StateGraph::State& state) const {
    const auto* variant = state.FindVariant(TruncateToInt(_parameters->Get(state.select)));
    return variant ? *variant : state.variants.front();
}

// Returns the seconds left over once a clip that does not loop has ended, otherwise nothing. At
// 0.9 with 2 cycles a second, 0.1 seconds lead to 1.1, so 0.1 / 2 = 0.05 seconds remain. A null
// `result` marks a state that is fading out.
std::optional<float> LayerPlayer::Run(Playing& playing, float seconds, PlaybackResult* result) {
    const StateGraph::Variant& variant = *playing.variant;
    playing.age += seconds;
    // A mix that is fading out keeps its weights, as its parameters now serve other states.
    if (result && !variant.motion.mix.empty()) {
        playing.clips.clear();
        WeighClips(variant.motion, 1.0f, playing);
    }
    if (playing.clips.empty() || !variant.timeBy.IsNone()) {
        // A scrubbed state that fades out stays where it was. With a range of 2 to 6, a value of 3
        // gives 0.25.
        if (result) {
            playing.progress = InverseLerp(variant.timeRange.x, variant.timeRange.y,
                                           _parameters->Get(variant.timeBy));
        }
        playing.hasStarted = true;
        return std::nullopt;
    }
    const float rate = CyclesPerSecond(playing);
    float goal = playing.progress + seconds * rate;
    // A long step is cut at the end of each pass: from 0.9 to a goal of 2.3 it reports up to 1,
    // then 0 to 1, then 0 to 0.3, so no pass loses its events.
    while (true) {
        const float stop = std::min(goal, 1.0f);
        if (result) {
            Report(playing, stop, *result);
        }
        playing.progress = stop;
        playing.hasStarted = true;
        if (goal < 1.0f) {
            return std::nullopt;
        }
        goal -= 1.0f;
        if (!Heaviest(playing).loops) {
            return rate > 0.0f ? goal / rate : 0.0f;
        }
        playing.progress = 0.0f;
        playing.hasStarted = false;
        playing.hasLooped = true;
    }
}

void LayerPlayer::WeighClips(const StateGraph::Motion& motion, float weight, Playing& playing) {
    if (!motion.clip.empty()) {
        ResolvedClip& resolved = _resolvedClips[motion.slot];
        if (!resolved.clip) {
            resolved.clip = _controller->ResolveClip(motion.clip);
            // `root` points into the clip's own tracks, so it is good for as long as the slot
            // holds the clip.
            const auto root =
                std::ranges::find(resolved.clip->tracks, RootMotionNode, &ClipTrack::node);
            resolved.root = root != resolved.clip->tracks.end() ? &*root : nullptr;
            _heldClips.push_back(resolved.clip.get());
        }
        playing.clips.push_back({resolved.clip.get(), weight, resolved.root});
        return;
    }
    if (motion.mix.empty()) {
        return;
    }
    const float value = _parameters->Get(motion.mixBy);
    const auto above = std::ranges::upper_bound(motion.mix, value, {}, &StateGraph::Motion::at);
    // With motions at 0, 2 and 6, a value of 3 lies between 2 and 6 with a share of 0.25, so they
    // weigh 0.75 and 0.25 of `weight`. Outside the range both names refer to the same end motion.
    const StateGraph::Motion& low = above == motion.mix.begin() ? *above : *(above - 1);
    const StateGraph::Motion& high = above == motion.mix.end() ? low : *above;
    const float share = InverseLerp(low.at, high.at, value);
    WeighClips(low, weight * (1.0f - share), playing);
    // At a share of 0 the upper motion is left out, and its clips are not loaded for nothing.
    if (share > 0.0f) {
        WeighClips(high, weight * share, playing);
    }
}

float LayerPlayer::CyclesPerSecond(const Playing& playing) const {
    float duration = 0.0f;
    float stride = 0.0f;
    for (const auto& [clip, weight, root] : playing.clips) {
        duration += clip->duration * weight;
        stride += clip->duration * clip->groundSpeed * weight;
    }
    // Clips of 1 and 2 seconds that weigh 0.75 and 0.25 last 1.25 seconds together, which is 0.8
    // cycles a second.
    const float natural = 1.0f / std::max(duration, ShortestMotion);
    const StateGraph::Variant& variant = *playing.variant;
    if (variant.matchGround && stride > 0.01f) {
        constexpr ParameterId speed = measured::Speed;
        // `stride` is the ground covered in one cycle. With a stride of 2 and a natural rate of 1,
        // a speed of 3 gives 1.5 cycles a second; a speed of 10 would give 5 and is held to 2.
        return Clamp(_parameters->Get(speed) / stride, 0.5f * natural, 2.0f * natural);
    }
    constexpr float fastest = 100.0f;
    // A negative `speedBy` counts as 0, so it stops the motion instead of playing it backwards.
    return natural * (variant.speedBy.IsNone()
                          ? 1.0f
                          : Clamp(_parameters->Get(variant.speedBy), 0.0f, fastest));
}

} // namespace korvath
