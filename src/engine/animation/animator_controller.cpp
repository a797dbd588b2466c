/*
 * Links a controller's data into a state graph and tells which clip plays for a name in it. The
 * descriptions at the top tie field names in the data to members. Queries go through `Graph()`,
 * which builds the graph on the first call and keeps it, so states or layers changed afterwards
 * would not reach it. Clip names in the graph stay as the states wrote them; `PlayedClipId` swaps
 * in the override when a clip is looked up, which lets copies with other overrides share one
 * graph.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/state_graph.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/clip_data.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(AnimatorMotion) {
    type.Field("at", &Self::at)
        .Field("clip", &Self::clip)
        .Field("mixBy", &Self::mixBy)
        .Field("mix", &Self::mix);
}

// Lists what AnimatorState adds; `at`, `clip`, `mixBy` and `mix` come from AnimatorMotion and are
// described there.
KORVATH_DESCRIBE(AnimatorState) {
    type.Field("name", &Self::name)
        .Field("layer", &Self::layer)
        .Field("trigger", &Self::trigger)
        .Field("from", &Self::from)
        .Field("when", &Self::when)
        .Field("select", &Self::select)
        .Field("follow", &Self::follow)
        .Field("id", &Self::id)
        .Field("clips", &Self::clips)
        .Field("blend", &Self::blend)
        .Field("speedBy", &Self::speedBy)
        .Field("matchGround", &Self::matchGround)
        .Field("timeBy", &Self::timeBy)
        .Field("timeRange", &Self::timeRange)
        .Field("next", &Self::next)
        .Field("hold", &Self::hold)
        .Field("free", &Self::free);
}

KORVATH_DESCRIBE(AnimatorTransition) {
    type.Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("trigger", &Self::trigger)
        .Field("when", &Self::when)
        .Field("after", &Self::after)
        .Field("blend", &Self::blend);
}

KORVATH_DESCRIBE(AnimatorLayer) {
    type.Field("name", &Self::name)
        .Field("initial", &Self::initial)
        .Field("weight", &Self::weight)
        .Field("mask", &Self::mask)
        .Field("guard", &Self::guard)
        .Field("release", &Self::release);
}

KORVATH_DESCRIBE(AnimatorFragment) {
    type.Field("floats", &Self::floats)
        .Field("ints", &Self::ints)
        .Field("bools", &Self::bools)
        .Field("states", &Self::states)
        .Field("transitions", &Self::transitions);
}

// `_graph` is left out, since it is derived from these fields and the fragments.
KORVATH_DESCRIBE(AnimatorController) {
    type.Field("gathers", &Self::gathers)
        .Field("layers", &Self::layers)
        .Field("overrides", &Self::overrides);
}

namespace {

// Goes down the tree of mixes and asks for the clips named in it. The request passes through the
// overrides, so a replacement is loaded in place of the clip it stands for.
void LoadClips(const AnimatorController& controller, const StateGraph::Motion& motion) {
    if (!motion.clip.empty()) {
        controller.ResolveClip(motion.clip);
    }
    for (const StateGraph::Motion& child : motion.mix) {
        LoadClips(controller, child);
    }
}

} // namespace

const ClipSummary* AnimatorController::FindClip(std::string_view trigger, int id) const {
    const StateGraph::State* state = Graph().StateOfTrigger(trigger);
    const StateGraph::Variant* variant = state ? state->FindVariant(id) : nullptr;
    if (!variant) {
        return nullptr;
    }
    const StateGraph::Motion* motion = &variant->motion;
    // A mix may hold mixes, so this goes down to a motion without one. Of children at 0, 2 and 6
    // the front one is that at 0.
    while (!motion->mix.empty()) {
        motion = &motion->mix.front();
    }
    return motion->clip.empty() ? nullptr
                                : &Engine::Get<AssetStore>().SummaryOf(PlayedClipId(motion->clip));
}

std::vector<int> AnimatorController::IdsOf(std::string_view trigger) const {
    std::vector<int> ids;
    if (const StateGraph::State* state = Graph().StateOfTrigger(trigger)) {
        std::ranges::transform(state->variants, std::back_inserter(ids), &StateGraph::Variant::id);
    }
    return ids;
}

const std::vector<ParameterInfo>& AnimatorController::Parameters() const {
    return Graph().parameters;
}

std::shared_ptr<const AnimatorController>
AnimatorController::WithOverride(const std::string& clip, const std::string& replacement) const {
    // The copy takes along a graph that has already been built, which stays right because
    // overrides play no part in it.
    auto copy = std::make_shared<AnimatorController>(*this);
    // Overrides are looked up once, not followed from one to the next, so entries that already
    // lead to `clip` are redirected here. With A playing B, a call for B and C leaves both A and B
    // playing C.
    for (auto& [original, playing] : copy->overrides) {
        if (playing == clip) {
            playing = replacement;
        }
    }
    copy->overrides[clip] = replacement;
    return copy;
}

std::shared_ptr<const ClipData> AnimatorController::ResolveClip(const std::string& id) const {
    return Engine::Get<AssetStore>().Clip(PlayedClipId(id));
}

// The result refers either to the argument or to an entry of `overrides`, so the argument must
// live as long as the result is used.
const std::string& AnimatorController::PlayedClipId(const std::string& id) const {
    const auto replaced = overrides.find(id);
    return replaced == overrides.end() ? id : replaced->second;
}

const StateGraph& AnimatorController::Graph() const {
    if (!_graph) {
        // The controller's own records go in before the gathered ones; the first record of a name
        // settles fields such as `layer` and `trigger`.
        std::vector<const AnimatorFragment*> fragments{this};
        if (!gathers.empty()) {
            ContentLibrary& content = ContentLibrary::Current();
            for (const std::string& id : content.IdsOf<AnimatorFragment>(gathers)) {
                fragments.push_back(&content.Load<AnimatorFragment>(id));
            }
        }
        // When linking throws, `_graph` stays empty and the next call tries again.
        _graph = std::make_shared<StateGraph>(layers, fragments);
    }
    return *_graph;
}

void AnimatorController::Check() const {
    for (const StateGraph::State& state : Graph().states) {
        for (const StateGraph::Variant& variant : state.variants) {
            LoadClips(*this, variant.motion);
        }
    }
}

} // namespace korvath
