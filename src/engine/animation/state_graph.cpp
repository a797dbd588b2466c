/*
 * Links animator records, which refer to each other by name, into a graph that refers by index and
 * parameter id. The Linker first declares the parameters and states of every fragment, then adds
 * the layers, then the variants and transitions, and last numbers the clips and gathers each
 * layer's triggers. Each pass relies on the ones before it, because a record may name a state or
 * parameter from a later fragment. Unknown state or layer names, repeated variant ids and unsorted
 * mixes throw std::invalid_argument, so construction fails as a whole. The lookups at the end
 * search the finished lists.
 */
#include "engine/animation/state_graph.h"

#include <sstream>

namespace korvath {
namespace {

// Records that come out with the same name describe one state, each adding variants to it.
const std::string& NameOf(const AnimatorState& record) {
    return record.name.empty() ? record.trigger : record.name;
}

/// Fills a graph in passes, since records may refer to what comes after them.
class Linker {
public:
    // These are declared before any fragment is read, so a fragment that uses one of the names
    // cannot give it another kind.
    Linker(StateGraph& graph, std::span<const AnimatorLayer> layers)
        : _graph(graph), _layers(layers) {
        for (const char* name : {measured::Speed, measured::Heading, measured::LevelTime}) {
            Declare(name, ParameterKind::Float);
        }
    }

    void DeclareNames(const AnimatorFragment& fragment) {
        DeclareAll(fragment.floats, ParameterKind::Float);
        DeclareAll(fragment.ints, ParameterKind::Int);
        DeclareAll(fragment.bools, ParameterKind::Bool);
        for (const AnimatorTransition& transition : fragment.transitions) {
            Declare(transition.trigger, ParameterKind::Trigger);
        }
        for (const AnimatorState& record : fragment.states) {
            // Only the first record of a name sets the state's layer, trigger, selector and
            // follow. Later ones add variants alone.
            if (_graph.FindState(NameOf(record)) < 0) {
                DeclareState(record);
            }
        }
    }

    // Needs all states and parameters declared, as a layer may start in a state of any fragment.
    // Layers keep the order of `_layers`, so an index from LayerNamed fits both lists.
    void AddLayers() {
        for (const AnimatorLayer& layer : _layers) {
            _graph.layers.push_back({StateNamed(layer.initial), layer.weight, layer.mask,
                                     AnimatorCondition(layer.release, _graph.parameters)});
        }
        // A state with a trigger gets its way in without a transition being written for it. The
        // layer's guard applies only where the record has no condition of its own. These
        // transitions come ahead of those that Link adds.
        for (const AnimatorState* record : _firstRecords) {
            if (!record->trigger.empty()) {
                AddTransition({record->from, NameOf(*record), record->trigger,
                               record->when.value_or(_layers[LayerNamed(record->layer)].guard)});
            }
        }
    }

    void Link(const AnimatorFragment& fragment) {
        for (const AnimatorState& record : fragment.states) {
            if (record.clips.empty()) {
                AddVariant(record, record.id, MotionOf(record));
            }
            // Clips listed together take consecutive ids: a record with id 10 and three clips
            // makes variants 10, 11 and 12.
            for (int offset = 0; offset < std::ssize(record.clips); ++offset) {
                AddVariant(record, record.id + offset, {.clip = record.clips[offset]});
            }
        }
        for (const AnimatorTransition& transition : fragment.transitions) {
            AddTransition(transition);
        }
    }

private:
    // The first declaration of a name decides its kind. Empty names are skipped, so callers can
    // pass optional fields unchecked.
    void Declare(const std::string& name, ParameterKind kind) {
        std::vector<ParameterInfo>& parameters = _graph.parameters;
        if (!name.empty() &&
            std::ranges::find(parameters, name, &ParameterInfo::name) == parameters.end()) {
            parameters.push_back({name, kind});
        }
    }

    template <class Value>
    void DeclareAll(const std::map<std::string, Value>& values, ParameterKind kind) {
        for (const auto& [name, value] : values) {
            Declare(name, kind);
            // Starting values are all kept as floats, so a bool that is true becomes 1.
            _graph.startingValues.Set(name, static_cast<float>(value));
        }
    }

    void DeclareState(const AnimatorState& record) {
        if (NameOf(record).empty()) {
            throw std::invalid_argument("a state has neither a name nor a trigger");
        }
        const bool selectsById = record.select.empty() && !record.trigger.empty();
        // Without a selector of its own, a state triggered by "Attack" picks its variant by
        // "AttackId". With neither a selector nor a trigger this stays empty and declares nothing.
        const std::string select = selectsById ? record.trigger + "Id" : record.select;
        Declare(record.trigger, ParameterKind::Trigger);
        Declare(select, ParameterKind::Int);
        _graph.states.push_back(
            {NameOf(record), LayerNamed(record.layer), record.trigger, select, record.follow});
        // Kept as a pointer into the fragment, which must stay in place until AddLayers has read
        // it.
        _firstRecords.push_back(&record);
    }

    void AddVariant(const AnimatorState& record, int id, StateGraph::Motion motion) {
        StateGraph::State& state = _graph.states[StateNamed(NameOf(record))];
        // The ids must be unique across all records of the state, in whichever fragments they
        // stand.
        if (state.FindVariant(id)) {
            throw std::invalid_argument(fmt::format("\"{}\" has id {} twice", state.name, id));
        }
        // With no successor named, the state leads back to its layer's initial one, which is why
        // the layers must be there already. A wrong name throws even for a record that holds.
        const int next =
            record.next.empty() ? _graph.layers[state.layer].initial : StateNamed(record.next);
        // Keeps the variants in ascending order of id, whatever the order of the records: 5 goes
        // between 1 and 9.
        state.variants.insert(
            std::ranges::upper_bound(state.variants, id, {}, &StateGraph::Variant::id),
            {id, std::move(motion), record.blend,
             RequireParameter(record.speedBy, _graph.parameters), record.matchGround,
             RequireParameter(record.timeBy, _graph.parameters), record.timeRange,
             record.hold ? -1 : next, record.free});
    }

    StateGraph::Motion MotionOf(const AnimatorMotion& source) const {
        // Positions may repeat but not fall: 0, 0.5, 0.5 passes and 0, 1, 0.5 throws. The
        // recursion below checks nested mixes the same way.
        if (!std::ranges::is_sorted(source.mix, {}, &AnimatorMotion::at)) {
            throw std::invalid_argument(
                fmt::format("a mix by \"{}\" is out of order", source.mixBy));
        }
        StateGraph::Motion motion{source.at, source.clip,
                                  RequireParameter(source.mixBy, _graph.parameters)};
        for (const AnimatorMotion& child : source.mix) {
            motion.mix.push_back(MotionOf(child));
        }
        return motion;
    }

    void AddTransition(const AnimatorTransition& source) {
        const StateGraph::Transition transition{StateNamed(source.to), source.trigger,
                                                AnimatorCondition(source.when, _graph.parameters),
                                                source.after, source.blend};
        // Without a source state, the transition belongs to the layer of the state it leads to.
        StateGraph::Layer& layer = _graph.layers[_graph.states[transition.to].layer];
        if (source.from.empty()) {
            (source.trigger.empty() ? layer.automatic : layer.triggered).push_back(transition);
        }
        // The sources are split at whitespace, so "Idle Walk" adds the exit to both states. An
        // empty string gives no names and the loop does not run.
        std::istringstream names(source.from);
        for (std::string name; names >> name;) {
            _graph.states[StateNamed(name)].exits.push_back(transition);
        }
    }

    int StateNamed(const std::string& name) const {
        const int state = _graph.FindState(name);
        if (state < 0) {
            throw std::invalid_argument(fmt::format("there is no state \"{}\"", name));
        }
        return state;
    }

    int LayerNamed(const std::string& name) const {
        // An empty name means the first layer. If there are no layers at all, even that throws.
        const auto found =
            name.empty() ? _layers.begin() : std::ranges::find(_layers, name, &AnimatorLayer::name);
        if (found == _layers.end()) {
            throw std::invalid_argument(fmt::format("there is no layer \"{}\"", name));
        }
        return static_cast<int>(found - _layers.begin());
    }

public:
    /// Gives each motion with a clip its slot, and each layer the triggers it answers.
    void Index() {
        // Variants and exits must be complete by now; one added later would have no slot or would
        // be missing from the triggers.
        for (StateGraph::State& state : _graph.states) {
            for (StateGraph::Variant& variant : state.variants) {
                Number(variant.motion);
            }
            for (const StateGraph::Transition& exit : state.exits) {
                _graph.layers[state.layer].triggers.push_back(exit.trigger);
            }
        }
        for (StateGraph::Layer& layer : _graph.layers) {
            for (const StateGraph::Transition& way : layer.triggered) {
                layer.triggers.push_back(way.trigger);
            }
            // Exits that are taken without a trigger brought an empty id along.
            std::erase_if(layer.triggers, [](ParameterId trigger) { return trigger.IsNone(); });
            // Sorting by hash puts equal ids side by side for the removal below, and it is the
            // order that the binary search in Answers needs.
            std::ranges::sort(layer.triggers, {}, &ParameterId::hash);
            const auto repeated = std::ranges::unique(layer.triggers);
            layer.triggers.erase(repeated.begin(), repeated.end());
        }
    }

private:
    void Number(StateGraph::Motion& motion) {
        if (!motion.clip.empty()) {
            // Slots are handed out in sequence, a motion before its children, and the counter
            // moves past the last one given. Players index their resolved clips by slot, so no two
            // motions may share one.
            motion.slot = _graph.clipMotions++;
        }
        for (StateGraph::Motion& child : motion.mix) {
            Number(child);
        }
    }

    StateGraph& _graph;
    std::span<const AnimatorLayer> _layers;
    std::vector<const AnimatorState*> _firstRecords;
};

} // namespace

// The pointer leads into the vector, so adding a variant may invalidate it.
const StateGraph::Variant* StateGraph::State::FindVariant(int id) const {
    const auto found = std::ranges::find(variants, id, &Variant::id);
    return found == variants.end() ? nullptr : &*found;
}

StateGraph::StateGraph(std::span<const AnimatorLayer> layers,
                       std::span<const AnimatorFragment* const> fragments) {
    // Only the order of the passes matters for names; fragments may refer to each other both ways.
    Linker linker(*this, layers);
    for (const AnimatorFragment* fragment : fragments) {
        linker.DeclareNames(*fragment);
    }
    linker.AddLayers();
    for (const AnimatorFragment* fragment : fragments) {
        linker.Link(*fragment);
    }
    linker.Index();
}

bool StateGraph::Layer::Answers(ParameterId trigger) const {
    return std::ranges::binary_search(triggers, trigger.hash, {}, &ParameterId::hash);
}

// Compares ids made from the names and gives the first match, or -1. Each call goes through the
// states one by one.
int StateGraph::FindState(ParameterId name) const {
    const auto found = std::ranges::find_if(
        states, [&](const State& state) { return ParameterId(state.name) == name; });
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

// States without a trigger hold an empty id, which an empty argument would match; the check for
// none rules that out. If several states share the trigger, the first declared is returned.
const StateGraph::State* StateGraph::StateOfTrigger(ParameterId trigger) const {
    const auto found = std::ranges::find(states, trigger, &State::trigger);
    return found == states.end() || trigger.IsNone() ? nullptr : &*found;
}

} // namespace korvath
